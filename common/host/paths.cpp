// The program's directory, the path placeholder and the file-name part.
#include "common/host/paths.h"

#include "common/host/cp437.h"
#include "common/host/text.h"

#include <climits>
#include <string>
#include <unistd.h>

namespace common {
namespace {

// Finds the running program's directory through the /proc/self/exe link and expands the
// placeholder in configured names with a directory the caller passes in. Names come out in upper
// case, while the inserted directory keeps its own letter case.
constexpr std::string_view kPathPlaceholder = "$MIRVAPATH$";

}  // namespace

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  // readlink() writes no terminating null, so the text is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string candidate = program.substr(0, slash + 1);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) != nullptr) {
    std::string current = cwd;
    if (current.empty() || current.back() != '/') current += '/';
    if (current == candidate) return {};
  }
  return Utf8ToCp437(candidate);
}

std::string ResolvePath(std::string_view fileName, std::string_view programDirectory) {
  const std::string directory(programDirectory);
  std::string path = UpperCase(fileName);
  // The forms with a separator go first: replacing the bare placeholder first would turn
  // "$MIRVAPATH$\ROM.BIN" into "/opt/Mirva/\ROM.BIN".
  ReplaceAll(path, std::string(kPathPlaceholder) + "\\", directory);
  ReplaceAll(path, std::string(kPathPlaceholder) + "/", directory);
  ReplaceAll(path, kPathPlaceholder, directory);
  ReplaceAll(path, "\\\\", "\\");
  return path;
}

std::string FileNamePart(std::string_view path) {
  // Without a separator the whole name is kept; "dir\" gives an empty text.
  const std::size_t separator = path.find_last_of(":\\/");
  return UpperCase(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

}  // namespace common
