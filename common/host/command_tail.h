// The command tail of the process: the arguments after the program name,
// joined by blanks and converted to CP437.
#pragma once

#include <string>

namespace common {

std::string CommandTail(int argc, char** argv);

}  // namespace common
