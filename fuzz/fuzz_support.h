// What the fuzz targets share: a work directory of their own under the
// system's temp folder, which is the current directory while they run, and
// files written into it. Every file a target writes lands there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

namespace detail {
inline std::filesystem::path& WorkPath() {
  static std::filesystem::path path;
  return path;
}
inline void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(ignored), ignored);
  std::filesystem::remove_all(WorkPath(), ignored);
}
}  // namespace detail

// Creates the directory on the first call and makes it the current
// directory; it is removed when the process exits normally (after a finding
// it stays for a look).
inline void EnterWorkDirectory() {
  std::filesystem::path& path = detail::WorkPath();
  if (!path.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "mirva-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  path = pattern;
  std::filesystem::current_path(path);
  std::atexit(detail::RemoveWorkDirectory);
}

// Writes the bytes as a file of the work directory.
inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(detail::WorkPath() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::abort();
  }
}

// A file name in the input that could lead out of the work directory into
// the host's special trees (/proc, /sys, /dev), whose files are endless or
// block: such inputs are left alone. Every other name is the program's to
// handle, "..", the program's directory and absolute paths included.
inline bool NamesHostTree(std::string_view bytes) {
  std::string text(bytes);
  for (char& ch : text) {
    if (ch == '\\') ch = '/';
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  for (const char* tree : {"/proc", "/sys", "/dev"}) {
    if (text.find(tree) != std::string::npos) return true;
  }
  return false;
}

// A finding: says what went wrong, with the details, and aborts, which the
// fuzzer reports and keeps the input of.
[[noreturn]] inline void Finding(std::string_view what, std::string_view details = {}) {
  std::fprintf(stderr, "FINDING: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(details.size()), details.data());
  std::abort();
}

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
