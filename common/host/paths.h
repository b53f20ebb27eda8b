// Where the programs find their files: the program's own directory, the
// "$MIRVAPATH$" placeholder of configured names, and the file-name part of
// a path.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The directory of the running program with a trailing "/", or the empty
// text when that is the current directory.
std::string ProgramDirectory();

// The name in upper case with "$MIRVAPATH$" (in any letter case, with or
// without a separator after it) replaced by the program's directory (as
// ProgramDirectory gives it) and doubled backslashes made single.
std::string ResolvePath(std::string_view fileName, std::string_view programDirectory);

// The text after the last ":", "\" or "/", in upper case.
std::string FileNamePart(std::string_view path);

}  // namespace common
