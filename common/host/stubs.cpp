// Placeholders until the host layer is built; each is removed as its real
// implementation lands.
#include <stdexcept>

#include "common/host/command_tail.h"
#include "common/host/files.h"

namespace common {
// Each function here satisfies the linker but throws std::logic_error when called, so a caller
// that reaches one stops with an exception instead of working on an invented result.
std::string HostPath(std::string_view) { throw std::logic_error("HostPath not built"); }
bool FileExists(std::string_view) { throw std::logic_error("FileExists not built"); }
std::optional<std::vector<std::string>> ReadTextLines(std::string_view) { throw std::logic_error("not built"); }
std::vector<std::uint8_t> ReadBinaryFile(std::string_view) { throw std::logic_error("not built"); }
// As construction always throws, no writer made this way ever exists for WriteLine or Close to be
// called on.
TextFileWriter::TextFileWriter(std::string_view) { throw std::logic_error("not built"); }
// Defaulted, not throwing: destructors are noexcept by default, so an exception leaving one would
// terminate the program.
TextFileWriter::~TextFileWriter() = default;
void TextFileWriter::WriteLine(std::string_view) { throw std::logic_error("not built"); }
void TextFileWriter::Close() { throw std::logic_error("not built"); }
int RunTimeErrorNumber(int) { throw std::logic_error("not built"); }
std::string ProgramDirectory() { throw std::logic_error("not built"); }
LocalTime CurrentLocalTime() { throw std::logic_error("not built"); }
std::string CommandTail(int, char**) { throw std::logic_error("not built"); }
}  // namespace common
