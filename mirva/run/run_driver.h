// The run of MIRVA from the banner to the end-of-run message.
#pragma once

#include "mirva/analysis/mirva_state.h"

#include <string_view>

namespace mirva {

// Runs MIRVA with the command tail (CP437); returns the exit code.
int RunMirva(MirvaState& state, std::string_view commandTail);

}  // namespace mirva
