// Opening the configuration file, and the documented default file that is
// offered when it does not exist.
#pragma once

#include "common/console/console.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirva {

// The lines of the configuration file. When it is missing, offers the default
// file and ends the program; after an open failure asks for a retry.
std::vector<std::string> OpenConfigFile(common::Console& console, const std::string& configPath,
                                        const std::string& programFileName);

// Writes the default configuration to the path; asks for a retry when it
// cannot be written and ends the program when the user gives up.
void WriteDefaultConfig(common::Console& console, const std::string& configPath,
                        const std::string& programFileName);

// The lines of the default file for the path and program file name.
std::vector<std::string> DefaultConfigLines(const std::string& configPath,
                                            const std::string& programFileName);

// "j" (true), "n" or ESC (false); other keys beep.
bool AskYesNo(common::Console& console);
// "j" (true) or ESC (false).
bool AskRetry(common::Console& console);

}  // namespace mirva
