// Placeholders until the command line is built.
#include <stdexcept>

#include "mirva/config/command_line.h"

namespace mirva {
std::string EvaluateCommandLine(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
void ShowHelp(MirvaState&) { throw std::logic_error("not built"); }
std::string ResolvePath(std::string_view) { throw std::logic_error("not built"); }
std::string FileNamePart(std::string_view) { throw std::logic_error("not built"); }
}  // namespace mirva
