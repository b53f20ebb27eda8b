// Helpers shared by the tests: a scratch directory that is the current
// directory while a test runs, and whole-file reads and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Creates a fresh directory under the system's temp folder, makes it the
// current directory, and on destruction goes back and removes it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Goes into a new scratch directory, which `scratch` then holds; false where
// none can be made (a benchmark skips then, where a test would fail).
bool EnterScratchDirectory(std::optional<ScratchDirectory>& scratch);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::string ReadFile(const std::filesystem::path& path);

// Directory of the source tree and of the build tree (where the programs
// and the mnemonic files are).
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace testing_support
