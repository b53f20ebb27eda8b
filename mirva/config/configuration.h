// Reading the configuration file: settings, image, mnemonic file and the
// address-definition commands.
#pragma once

#include "mirva/analysis/debug_hooks.h"
#include "mirva/analysis/mirva_state.h"

#include <string>

namespace mirva {

// Reads the file into the state; the debug mode, when there is one, is
// offered the status dump after a definition error.
void ReadConfiguration(MirvaState& state, const std::string& configPath,
                       const std::string& programFileName, DebugHooks* debug);

}  // namespace mirva
