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

}  // namespace

std::string HostPath(std::string_view dosName) {
  std::string path = !dosName.empty() && IsSeparator(dosName.front()) ? "/" : "";
  bool resolving = true;  // false once a component is missing
  for (const std::string& component : SplitComponents(dosName)) {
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
  if (!dosName.empty() && IsSeparator(dosName.back()) && !path.empty() && path.back() != '/') {
    path += '/';
  }
  return path;
}

bool FileExists(std::string_view dosName) {
  struct stat info{};
  return stat(HostPath(dosName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(std::string_view dosName) {
  struct stat info{};
  return stat(HostPath(dosName).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace common
