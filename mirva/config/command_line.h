// The command line and the help text.
#pragma once

#include "mirva/analysis/mirva_state.h"

#include <string>
#include <string_view>

namespace mirva {

// Configuration path from the command tail; shows the help for "?", "/?",
// "--help" and "-h".
std::string EvaluateCommandLine(MirvaState& state, std::string_view commandTail);
// For "--version": the program name and its version, then the program end.
void ShowVersionIfAsked(MirvaState& state, std::string_view commandTail);
[[noreturn]] void ShowHelp(MirvaState& state);

}  // namespace mirva
