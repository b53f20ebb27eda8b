// Reading the configuration file: settings, image, mnemonic file and the
// address-definition commands.
#pragma once

#include <string>
#include <string_view>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void ReadConfiguration(MirvaState& state, const std::string& configPath,
                       const std::string& programFileName);

// Report of a contradiction in the configuration; ends with code + 1.
[[noreturn]] void ConfigError(MirvaState& state, std::string_view text, int code, int address);

}  // namespace mirva
