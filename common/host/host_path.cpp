// DOS names on the host file system.
#include "common/host/host_path.h"

#include "common/host/cp437.h"

#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace common {
namespace {

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

std::vector<std::string> SplitComponents(std::string_view dosName) {
  std::vector<std::string> components;
  std::string current;
  for (char ch : dosName) {
    if (IsSeparator(ch)) {
      if (!current.empty()) components.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) components.push_back(current);
  return components;
}

bool EntryExists(const std::string& hostPath) {
  struct stat info{};
  return lstat(hostPath.c_str(), &info) == 0;
}

// The one entry of the directory whose name equals the component without
// regard to letter case; nothing when there is none or more than one.
std::optional<std::string> FindIgnoringCase(const std::string& directory, const std::string& component) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  const std::string wanted = UpperCase(component);
  std::optional<std::string> found;
  int matches = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string cp437 = Utf8ToCp437(name);
    if (Cp437ToUtf8(cp437) != name) continue;  // no DOS name can mean it ("a€.cfg" is not "A.CFG")
    if (UpperCase(cp437) == wanted) {
      found = name;
      ++matches;
    }
  }
  closedir(dir);
  if (matches != 1) return std::nullopt;
  return found;
}

// The path of the components as they are written.
std::string ExactPath(bool absolute, const std::vector<std::string>& components) {
  std::string path = absolute ? "/" : "";
  for (const std::string& component : components) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += Cp437ToUtf8(component);
  }
  return path;
}

// The path of the components, each matched on its own.
std::string MatchedPath(bool absolute, const std::vector<std::string>& components) {
  std::string path = absolute ? "/" : "";
  bool resolving = true;  // false once a component is missing
  for (const std::string& component : components) {
    const std::string exact = Cp437ToUtf8(component);
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + '/';
    std::string chosen;
    if (!resolving || component == "." || component == "..") {
      chosen = resolving ? exact : Cp437ToUtf8(UpperCase(component));
    } else if (EntryExists(prefix + exact)) {
      chosen = exact;
    } else if (auto match = FindIgnoringCase(path, component)) {
      chosen = *match;
    } else {
      chosen = Cp437ToUtf8(UpperCase(component));
      resolving = false;
    }
    path = prefix + chosen;
  }
  return path;
}

// The host path, and the entry there when the whole name was found as
// written (`entry` then holds what lstat() tells of it).
std::string HostPathWithEntry(std::string_view dosName, bool& entryFound, struct stat& entry) {
  const bool absolute = !dosName.empty() && IsSeparator(dosName.front());
  const std::vector<std::string> components = SplitComponents(dosName);
  // Where the whole name exists as written, so does every component on the
  // way, and each is its own exact match: one look-up finds them all.
  std::string path = ExactPath(absolute, components);
  entryFound = !components.empty() && lstat(path.c_str(), &entry) == 0;
  if (!entryFound) path = MatchedPath(absolute, components);
  if (!dosName.empty() && IsSeparator(dosName.back()) && !path.empty() && path.back() != '/') {
    path += '/';
  }
  return path;
}

}  // namespace

std::string HostPath(std::string_view dosName) {
  bool entryFound = false;
  struct stat entry{};
  return HostPathWithEntry(dosName, entryFound, entry);
}

HostFile FindHostFile(std::string_view dosName) {
  HostFile file;
  bool entryFound = false;
  struct stat entry{};
  file.path = HostPathWithEntry(dosName, entryFound, entry);
  // An entry that is no link is the file itself; a trailing "/" asks stat()
  // whether it is a directory.
  if (entryFound && !S_ISLNK(entry.st_mode) && file.path.back() != '/') {
    file.found = true;
    file.info = entry;
  } else {
    file.found = stat(file.path.c_str(), &file.info) == 0;
    if (!file.found) file.error = errno;
  }
  return file;
}

bool FileExists(std::string_view dosName) {
  const HostFile file = FindHostFile(dosName);
  return file.found && S_ISREG(file.info.st_mode);
}

bool IsDirectory(std::string_view dosName) {
  const HostFile file = FindHostFile(dosName);
  return file.found && S_ISDIR(file.info.st_mode);
}

}  // namespace common
