// The command line and the help text.
#pragma once

#include "common/console/console.h"

#include <string>
#include <string_view>

namespace mirva {

// Configuration path from the command tail; shows the help for "?", "/?",
// "--help" and "-h".
std::string EvaluateCommandLine(common::Console& console, std::string_view commandTail);
// For "--version": the program name and its version, then the program end.
void ShowVersionIfAsked(common::Console& console, std::string_view version,
                        std::string_view commandTail);
[[noreturn]] void ShowHelp(common::Console& console);

}  // namespace mirva
