// DOS names on the host file system and the mapping of failures.
#include "common/host/files.h"
#include "common/host/host_path.h"

#include "common/host/command_tail.h"
#include "common/host/program_end.h"
#include "tests/test_support.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace common {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ScratchDirectory;
using testing_support::WriteFile;

int RunTimeErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.number;
  }
  return 0;
}

TEST(HostPath, MatchesEachComponentExactlyOrElseIgnoringCase) {
  ScratchDirectory scratch;
  fs::create_directory("Sub");
  WriteFile("Sub/data.Bin", "x");
  WriteFile("Sub/DATA.BIN.OLD", "x");
  EXPECT_EQ(HostPath("SUB\\DATA.BIN"), "Sub/data.Bin");
  EXPECT_EQ(HostPath("sub/Data.bin"), "Sub/data.Bin");
  EXPECT_EQ(HostPath("SUB\\NEU.CFG"), "Sub/NEU.CFG");
  EXPECT_EQ(HostPath("neu\\x.cfg"), "NEU/X.CFG");  // missing names upper-cased
  EXPECT_EQ(HostPath(scratch.path().string() + "/SUB//DATA.BIN"),
            scratch.path().string() + "/Sub/data.Bin");
}

TEST(HostPath, ExactNameWinsAndTwoCaseInsensitiveMatchesGiveNone) {
  ScratchDirectory scratch;
  WriteFile("a.cfg", "1");
  WriteFile("A.CFG", "2");
  EXPECT_EQ(HostPath("A.CFG"), "A.CFG");
  EXPECT_EQ(HostPath("a.cfg"), "a.cfg");
  EXPECT_EQ(HostPath("A.cfg"), "A.CFG");  // ambiguous: kept, upper-cased
}

TEST(HostPath, ExactNameWinsAlsoBelowTheFirstComponent) {
  ScratchDirectory scratch;
  fs::create_directories("top/Tools");
  fs::create_directories("top/tools");
  WriteFile("top/Tools/X.BIN", "x");
  EXPECT_EQ(HostPath("top/Tools/X.BIN"), "top/Tools/X.BIN");
  EXPECT_TRUE(FileExists("top/Tools/X.BIN"));
  EXPECT_FALSE(FileExists("top/tools/X.BIN"));
}

TEST(HostPath, Cp437NamesBecomeUtf8) {
  ScratchDirectory scratch;
  WriteFile("müll.bin", "x");
  EXPECT_EQ(HostPath("M\x9aLL.BIN"), "müll.bin");
  // A character without a CP437 form is part of the name, not left out of it.
  WriteFile("a€.cfg", "x");
  EXPECT_EQ(HostPath("A.CFG"), "A.CFG");
  EXPECT_FALSE(FileExists("A.CFG"));
}

TEST(FileExists, RegularFilesAndLinksToThemIncludingHiddenOnesButNoDirectories) {
  ScratchDirectory scratch;
  WriteFile("plain.cfg", "");
  WriteFile(".hidden", "");
  fs::create_directory("dir.cfg");
  fs::create_symlink("plain.cfg", "link.cfg");
  fs::create_symlink("gone", "dangling.cfg");
  EXPECT_TRUE(FileExists("PLAIN.CFG"));
  EXPECT_TRUE(FileExists(".HIDDEN"));
  EXPECT_TRUE(FileExists("LINK.CFG"));
  EXPECT_FALSE(FileExists("DIR.CFG"));
  EXPECT_FALSE(FileExists("DANGLING.CFG"));
  EXPECT_FALSE(FileExists("MISSING.CFG"));
}

TEST(ReadTextLines, EveryLineEndKindAndALastLineWithoutOne) {
  ScratchDirectory scratch;
  WriteFile("t.txt", "one\r\ntwo\nthree\rfour\r\n\r\n\xc4last");
  auto lines = ReadTextLines("T.TXT");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four", "", "\xc4last"}));
  EXPECT_FALSE(ReadTextLines("NONE.TXT").has_value());
  fs::create_directory("d");
  EXPECT_FALSE(ReadTextLines("D").has_value());
}

TEST(ReadBinaryFile, BytesOrTheNumberOfTheFailure) {
  ScratchDirectory scratch;
  WriteFile("img.bin", std::string("\x00\xff\x10", 3));
  EXPECT_EQ(ReadBinaryFile("IMG.BIN"), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_EQ(RunTimeErrorOf([] { ReadBinaryFile("NONE.BIN"); }), 53);
  EXPECT_EQ(ReadBinaryFileStart("IMG.BIN", 2), (std::vector<std::uint8_t>{0x00, 0xff}));
  EXPECT_EQ(ReadBinaryFileStart("IMG.BIN", 9), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_EQ(RunTimeErrorOf([] { ReadBinaryFileStart("NONE.BIN", 9); }), 53);
}

TEST(TextFileWriter, WritesCp437LinesWithCrLf) {
  ScratchDirectory scratch;
  {
    TextFileWriter writer("out.lst");
    writer.WriteLine("a\xc4");
    writer.WriteLine("");
    writer.WriteLine({});  // an empty view without characters behind it
    writer.Close();
  }
  EXPECT_EQ(ReadFile("OUT.LST"), "a\xc4\r\n\r\n\r\n");
}

// The names in the directory besides the ones the test made.
std::vector<std::string> EntriesOf(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TextFileWriter, ReplacesThePreviousFileOnlyWhenClosed) {
  ScratchDirectory scratch;
  WriteFile("OUT.LST", "old\r\n");
  {
    TextFileWriter writer("out.lst");
    writer.WriteLine("new");
    EXPECT_EQ(ReadFile("OUT.LST"), "old\r\n");
    EXPECT_EQ(EntriesOf(".").size(), 2u);  // the lines go to a file beside it
    writer.Close();
  }
  EXPECT_EQ(ReadFile("OUT.LST"), "new\r\n");
  EXPECT_EQ(EntriesOf("."), std::vector<std::string>{"OUT.LST"});
}

TEST(TextFileWriter, GivenUpBeforeCloseItLeavesNothingOfItself) {
  ScratchDirectory scratch;
  WriteFile("OUT.LST", "old\r\n");
  {
    TextFileWriter replacing("OUT.LST");
    replacing.WriteLine("half");
    TextFileWriter creating("NEW.LST");
    creating.WriteLine("half");
  }
  EXPECT_EQ(ReadFile("OUT.LST"), "old\r\n");
  EXPECT_EQ(EntriesOf("."), std::vector<std::string>{"OUT.LST"});
}

TEST(TextFileWriter, AReplacedFileKeepsItsLinkAndItsPermissions) {
  ScratchDirectory scratch;
  fs::create_directory("real");
  WriteFile("real/OUT.LST", "old\r\n");
  fs::permissions("real/OUT.LST", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/OUT.LST", "LINK.LST");
  TextFileWriter writer("LINK.LST");
  writer.WriteLine("new");
  writer.Close();
  EXPECT_TRUE(fs::is_symlink("LINK.LST"));
  EXPECT_EQ(ReadFile("real/OUT.LST"), "new\r\n");
  EXPECT_EQ(fs::status("real/OUT.LST").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(EntriesOf("real"), std::vector<std::string>{"OUT.LST"});
}

TEST(TextFileWriter, FailuresCarryTheirNumbers) {
  ScratchDirectory scratch;
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer("NODIR\\OUT.LST"); }), 76);
  // A device is written straight away; this one is always full.
  EXPECT_EQ(RunTimeErrorOf([] {
              TextFileWriter writer("/dev/full");
              writer.WriteLine("x");
              writer.Close();
            }),
            61);
  fs::create_directory("OUT.LST");
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer("OUT.LST"); }), 75);
  EXPECT_EQ(EntriesOf("."), std::vector<std::string>{"OUT.LST"});
}

TEST(TextFileWriter, AWriteProtectedFileFailsAndOneInAWriteProtectedDirectoryIsOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  ScratchDirectory scratch;
  WriteFile("OUT.LST", "old\r\n");
  fs::permissions("OUT.LST", fs::perms::owner_read);
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer("OUT.LST"); }), 70);
  EXPECT_EQ(ReadFile("OUT.LST"), "old\r\n");

  fs::create_directory("locked");
  WriteFile("locked/OUT.LST", "old\r\n");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  {
    TextFileWriter writer("locked/OUT.LST");
    writer.WriteLine("new");
    writer.Close();
  }
  EXPECT_EQ(ReadFile("locked/OUT.LST"), "new\r\n");
  fs::permissions("locked", fs::perms::owner_all);
}

// No small file system can be mounted without root, so a file-size limit
// stands in for the full disk: the writes fail part way, as they would when
// the disk fills up, and the failure is reported as a full disk.
TEST(TextFileWriter, AWriteThatFailsPartWayLeavesThePreviousFile) {
  ScratchDirectory scratch;
  WriteFile("OUT.LST", "old\r\n");
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limited = previous;
  limited.rlim_cur = 4096;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  const int number = RunTimeErrorOf([] {
    TextFileWriter writer("OUT.LST");
    for (int i = 0; i < 1000; ++i) writer.WriteLine(std::string(70, 'x'));
    writer.Close();
  });
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(number, 61);
  EXPECT_EQ(ReadFile("OUT.LST"), "old\r\n");
  EXPECT_EQ(EntriesOf("."), std::vector<std::string>{"OUT.LST"});
}

TEST(RunTimeErrorNumber, HostFailuresMapToTheTable) {
  EXPECT_EQ(RunTimeErrorNumber(ENOSPC), 61);
  EXPECT_EQ(RunTimeErrorNumber(EFBIG), 61);
  EXPECT_EQ(RunTimeErrorNumber(EISDIR), 75);
  EXPECT_EQ(RunTimeErrorNumber(ENOTDIR), 76);
  EXPECT_EQ(RunTimeErrorNumber(EACCES), 70);
  EXPECT_EQ(RunTimeErrorNumber(EROFS), 70);
  EXPECT_EQ(RunTimeErrorNumber(ENOMEM), 7);
  EXPECT_EQ(RunTimeErrorNumber(ENOENT), 53);
  EXPECT_EQ(RunTimeErrorNumber(EIO), 51);
}

TEST(CommandTail, ArgumentsJoinedByBlanksInCp437) {
  char program[] = "mirva", first[] = "a.cfg", second[] = "bär";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(CommandTail(3, argv), "a.cfg b\x84r");
  EXPECT_EQ(CommandTail(1, argv), "");
}

}  // namespace
}  // namespace common
