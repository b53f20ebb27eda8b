// DOS names on the host file system: "\" and "/" both separate directories,
// and each component is matched exactly or else without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace common {

// Host path (UTF-8) for a DOS name: each component that exists is matched
// exactly or else case-insensitively; a missing one keeps its (upper-cased) name.
std::string HostPath(std::string_view dosName);

// The host path of a DOS name and what stat() tells of the file there
// (through a link, to the file it points to); `found` is false where stat()
// finds none, and `error` then holds its errno.
struct HostFile {
  std::string path;
  bool found = false;
  int error = 0;
  struct stat info {};
};
HostFile FindHostFile(std::string_view dosName);

// The existence test of the loaders: a regular file (or a link to one) of
// that name; hidden (dot) files count, directories do not.
bool FileExists(std::string_view dosName);

// A directory of that name (or a link to one).
bool IsDirectory(std::string_view dosName);

}  // namespace common
