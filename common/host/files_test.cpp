// DOS names on the host file system and the mapping of failures.
#include "common/host/files.h"
#include "common/host/host_path.h"

#include "common/host/command_tail.h"
#include "common/host/cp437.h"
#include "common/host/program_end.h"
#include "tests/test_support.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
  fs::create_symlink("dir.cfg", "dirlink.cfg");
  // Each name as the directory holds it and in other letters.
  for (const bool exact : {true, false}) {
    const auto name = [exact](std::string_view text) {
      return exact ? std::string(text) : UpperCase(text);
    };
    SCOPED_TRACE(exact ? "exact" : "upper case");
    EXPECT_TRUE(FileExists(name("plain.cfg")));
    EXPECT_TRUE(FileExists(name(".hidden")));
    EXPECT_TRUE(FileExists(name("link.cfg")));
    EXPECT_FALSE(FileExists(name("dir.cfg")));
    EXPECT_FALSE(FileExists(name("dangling.cfg")));
    EXPECT_FALSE(FileExists(name("missing.cfg")));
    EXPECT_FALSE(FileExists(name("plain.cfg/")));
    EXPECT_TRUE(IsDirectory(name("dir.cfg")));
    EXPECT_TRUE(IsDirectory(name("dirlink.cfg")));
    EXPECT_TRUE(IsDirectory(name("dirlink.cfg/")));
    EXPECT_FALSE(IsDirectory(name("link.cfg")));
    EXPECT_FALSE(IsDirectory(name("plain.cfg/")));
  }
}

TEST(ReadTextLines, EveryLineEndKindAndALastLineWithoutOne) {
  ScratchDirectory scratch;
  WriteFile("t.txt", "one\r\ntwo\nthree\rfour\r\n\r\n\xc4last");
  auto lines = ReadTextLines("T.TXT");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four", "", "\xc4last"}));
  // LF CR is two line ends; a CR before the next LF ends its own line.
  EXPECT_EQ(SplitTextLines("a\n\rb\rc\nd\r"),
            (std::vector<std::string_view>{"a", "", "b", "c", "d"}));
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

  std::uint8_t into[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(ReadBinaryFileInto("IMG.BIN", std::span<std::uint8_t>(into, 2)), 2u);
  EXPECT_EQ(ReadBinaryFileInto("IMG.BIN", std::span<std::uint8_t>(into + 1, 4)), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(into, into + 5),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xff, 0x10, 5}));
  EXPECT_EQ(RunTimeErrorOf([&into] { ReadBinaryFileInto("NONE.BIN", std::span(into)); }), 53);
}

// Larger than the piece read at once, and an empty file.
TEST(ReadBinaryFile, ALargeFileAndAnEmptyOneComeWhole) {
  ScratchDirectory scratch;
  std::string large(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
  WriteFile("large.bin", large);
  WriteFile("empty.bin", "");
  const std::vector<std::uint8_t> bytes = ReadBinaryFile("LARGE.BIN");
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), large.begin(), large.end(),
                         [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); }));
  EXPECT_EQ(ReadBinaryFileStart("LARGE.BIN", 1024 * 1024 + 1).size(), 1024u * 1024 + 1);
  EXPECT_TRUE(ReadBinaryFile("EMPTY.BIN").empty());
  const auto lines = ReadTextLines("EMPTY.BIN");
  ASSERT_TRUE(lines.has_value());
  EXPECT_TRUE(lines->empty());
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

// A line laid out in its room keeps what EndLine keeps; a room not ended
// leaves nothing, and a room larger than the chunk still takes its line
// after the lines before it.
TEST(TextFileWriter, LinesLaidOutInPlace) {
  ScratchDirectory scratch;
  const std::string longLine(100 * 1024, 'x');
  {
    TextFileWriter writer("out.lst");
    writer.WriteLine("first");
    std::memcpy(writer.LineRoom(6), "ab    ", 6);
    writer.EndLine(2);
    std::memcpy(writer.LineRoom(3), "zzz", 3);  // given up
    std::memcpy(writer.LineRoom(longLine.size()), longLine.data(), longLine.size());
    writer.EndLine(longLine.size());
    writer.LineRoom(4);
    writer.EndLine(0);
    writer.Close();
    // A closed writer takes no more lines: that is a fault of the program.
    try {
      writer.WriteLine("late");
      ADD_FAILURE() << "a closed writer took a line";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number, 51);
    }
  }
  EXPECT_EQ(ReadFile("OUT.LST"), "first\r\nab\r\n" + longLine + "\r\n\r\n");
}

// Blocks of lines with their ends, among single lines and across the
// chunks the writer collects, reach the file as they stand.
TEST(TextFileWriter, EndedLinesInBlocks) {
  ScratchDirectory scratch;
  std::string expected;
  {
    TextFileWriter writer("out.lst");
    for (int block = 0; block < 400; ++block) {
      std::string lines;
      for (int line = 0; line < block % 37; ++line) lines += std::string(1 + (block * line) % 90, 'a' + line % 26) + "\r\n";
      writer.WriteEndedLines(lines);
      writer.WriteLine("single");
      expected += lines + "single\r\n";
    }
    writer.Close();
  }
  ASSERT_GT(expected.size(), 2u * 64 * 1024);
  EXPECT_EQ(ReadFile("OUT.LST"), expected);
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

TEST(TextFileWriter, AWriteProtectedFileAndAFileInAWriteProtectedDirectoryFailAndStay) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  ScratchDirectory scratch;
  WriteFile("OUT.LST", "old\r\n");
  fs::permissions("OUT.LST", fs::perms::owner_read);
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer("OUT.LST"); }), 70);
  EXPECT_EQ(ReadFile("OUT.LST"), "old\r\n");

  // Written in place, a break or a full disk would leave it cut short.
  fs::create_directory("locked");
  WriteFile("locked/OUT.LST", "old\r\n");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer("locked/OUT.LST"); }), 70);
  EXPECT_FALSE(DirectoryTakesFile("locked/OUT.LST"));
  fs::permissions("locked", fs::perms::owner_all);
  EXPECT_EQ(ReadFile("locked/OUT.LST"), "old\r\n");
}

// The temporary files of a writer that was killed (SIGKILL, a power cut)
// are removed when the target is written again; those of a running process
// and other names stay.
TEST(TextFileWriter, RemovesTheTemporaryFilesOfProcessesThatNoLongerRun) {
  ScratchDirectory scratch;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string running = std::to_string(getppid());
  const std::string dead = std::to_string(gone);
  const std::vector<std::string> kept = {"OUT.LST." + running + ".tmp", "OUT.LST.x" + dead + ".tmp",
                                         "OUT.LST." + dead + ".tmp.old", "OTHER.LST." + dead + ".tmp",
                                         "OUT.LST." + dead + "-.tmp", "OUT.LST.0.tmp"};
  for (const std::string& name : kept) WriteFile(name, "");
  WriteFile("OUT.LST." + dead + ".tmp", "half");
  WriteFile("OUT.LST." + dead + "-3.tmp", "half");
  {
    TextFileWriter writer("OUT.LST");
    writer.WriteLine("new");
    writer.Close();
  }
  std::vector<std::string> expected = kept;
  expected.push_back("OUT.LST");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(EntriesOf("."), expected);
}

TEST(DirectoryTakesFile, AnExistingWritableDirectoryOrADevice) {
  ScratchDirectory scratch;
  fs::create_directory("sub");
  WriteFile("file", "");
  EXPECT_TRUE(DirectoryTakesFile("NEW.OUT"));
  EXPECT_TRUE(DirectoryTakesFile("SUB/NEW.OUT"));
  EXPECT_TRUE(DirectoryTakesFile("/dev/null"));
  EXPECT_FALSE(DirectoryTakesFile("MISSING/NEW.OUT"));
  EXPECT_FALSE(DirectoryTakesFile("FILE/NEW.OUT"));
}

TEST(SameFile, TheSameFileUnderOtherNamesAndLinks) {
  ScratchDirectory scratch;
  fs::create_directory("sub");
  WriteFile("a.bin", "x");
  WriteFile("b.bin", "x");
  fs::create_hard_link("a.bin", "hard.bin");
  fs::create_symlink("sub/../a.bin", "soft.bin");
  EXPECT_TRUE(SameFile("A.BIN", "a.bin"));
  EXPECT_TRUE(SameFile("A.BIN", "SUB/../A.BIN"));
  EXPECT_TRUE(SameFile("HARD.BIN", "A.BIN"));
  EXPECT_TRUE(SameFile("SOFT.BIN", "A.BIN"));
  EXPECT_FALSE(SameFile("A.BIN", "B.BIN"));
  EXPECT_FALSE(SameFile("A.BIN", "NEW.BIN"));
  // Files yet to be written: the same entry of the same directory.
  EXPECT_TRUE(SameFile("NEW.BIN", "./new.bin"));
  EXPECT_TRUE(SameFile("SUB/NEW.BIN", "sub/../SUB/NEW.BIN"));
  EXPECT_FALSE(SameFile("NEW.BIN", "SUB/NEW.BIN"));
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

// Every failure of the host has the nearest row of the table; "Internal
// error" is left to the faults of the program itself.
TEST(RunTimeErrorNumber, HostFailuresMapToTheTable) {
  const std::vector<std::pair<int, int>> cases = {
      {ENOSPC, 61},       {EDQUOT, 61},  {EFBIG, 61},  {EISDIR, 75},  {EBUSY, 75},
      {ETXTBSY, 75},      {ENOTDIR, 76}, {ELOOP, 76},  {EACCES, 70},  {EPERM, 70},
      {EROFS, 70},        {ENOMEM, 7},   {ENOENT, 53}, {EIO, 57},     {ENAMETOOLONG, 64},
      {EINVAL, 64},       {EMFILE, 67},  {ENFILE, 67}, {EEXIST, 58},  {EXDEV, 74},
      {ENXIO, 68},        {ENODEV, 68},  {EBADF, 51},  {EFAULT, 51},  {EOVERFLOW, 57},
  };
  for (const auto& [errnoValue, number] : cases) {
    EXPECT_EQ(RunTimeErrorNumber(errnoValue), number) << errnoValue;
  }
}

TEST(TextFileWriter, ANameTooLongForTheHostIsABadFileName) {
  ScratchDirectory scratch;
  EXPECT_EQ(RunTimeErrorOf([] { TextFileWriter writer(std::string(300, 'A') + ".OUT"); }), 64);
}

TEST(CommandTail, ArgumentsJoinedByBlanksInCp437) {
  char program[] = "mirva", first[] = "a.cfg", second[] = "bär";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(CommandTail(3, argv), "a.cfg b\x84r");
  EXPECT_EQ(CommandTail(1, argv), "");
}

}  // namespace
}  // namespace common
