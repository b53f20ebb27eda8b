// The commands typed in the input row: a word and an optional address.
#pragma once

#include "pexo/viewer/pexo_state.h"

#include <string_view>

namespace pexo {

// Executes a command line ended with RETURN.
void ExecuteCommandLine(PexoState& state, std::string_view line);

}  // namespace pexo
