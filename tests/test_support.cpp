// Helpers shared by the tests.
#include "tests/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

// Gives a test its own current directory and whole-file access that reports failure by exception.
// The constructor remembers the old directory before it enters the new one, and the destructor
// goes back there.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("mirva-test-" + std::to_string(device()));
    // False means the name already exists, so another random number is tried, up to 100 times.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      std::filesystem::current_path(path_);
      return;
    }
  }
  throw std::runtime_error("no scratch directory");
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code these calls report failure without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

bool EnterScratchDirectory(std::optional<ScratchDirectory>& scratch) {
  try {
    // If the constructor throws, the optional stays empty; filesystem errors are runtime errors
    // too, so the catch covers them.
    scratch.emplace();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also shows here, since the stream is then already in a failed state.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path SourceDir() { return MIRVA_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return MIRVA_BINARY_DIR; }

}  // namespace testing_support
