// The program's directory, the path placeholder and the file-name part.
#include "common/host/paths.h"

#include "tests/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace common {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirectory;

// The directory of this test program, as ProgramDirectory gives it from elsewhere.
std::string OwnDirectory() { return fs::canonical("/proc/self/exe").parent_path().string() + "/"; }

TEST(ProgramDirectory, EmptyInTheProgramsOwnDirectoryElseItsPathWithASlash) {
  const std::string own = OwnDirectory();
  ScratchDirectory scratch;
  EXPECT_EQ(ProgramDirectory(), own);
  fs::current_path(own);
  EXPECT_EQ(ProgramDirectory(), "");
}

TEST(ResolvePath, PlaceholderInAnyCaseWithOrWithoutSeparator) {
  const std::string own = "/opt/Mirva/";
  EXPECT_EQ(ResolvePath("$mirvapath$\\rom.bin", own), own + "ROM.BIN");
  EXPECT_EQ(ResolvePath("$MirvaPath$/rom.bin", own), own + "ROM.BIN");
  EXPECT_EQ(ResolvePath("$MIRVAPATH$MIRVA.MNE", own), own + "MIRVA.MNE");
  EXPECT_EQ(ResolvePath("sub\\\\x.bin", own), "SUB\\X.BIN");
  EXPECT_EQ(ResolvePath("plain.bin", own), "PLAIN.BIN");
  // In the program's own directory the placeholder stands for nothing.
  EXPECT_EQ(ResolvePath("$mirvapath$\\rom.bin", ""), "ROM.BIN");
}

TEST(FileNamePart, TextAfterTheLastColonBackslashOrSlashInUpperCase) {
  EXPECT_EQ(FileNamePart("C:X.CFG"), "X.CFG");
  EXPECT_EQ(FileNamePart("X.CFG"), "X.CFG");
  EXPECT_EQ(FileNamePart("C:\\X\\y.cfg"), "Y.CFG");
  EXPECT_EQ(FileNamePart("/home/u/projekt.cfg"), "PROJEKT.CFG");
  EXPECT_EQ(FileNamePart("dir\\"), "");
}

}  // namespace
}  // namespace common
