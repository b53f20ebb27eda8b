// The debug listing file and its text helpers.
#include "mirva/debug/debug_listing.h"

#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// The default recording, shared by the marks of the first test: with it each of them reaches the
// cross-reference lines expected there.
constexpr Recording kKeepAll{};

// Thirteen bytes, as many as "Debug-Listing" has characters, so that the rule is exactly as wide
// as the heading above it. The bytes are single-byte line characters, not UTF-8.
const std::string kRule(13, '\xc4');

// The lines of a CR LF file; the last line has its line end too.
std::vector<std::string> FileLines(const std::string& text) {
  // Cuts at each CR LF and keeps empty lines as empty strings: "a\r\n\r\n" gives "a" and "". An
  // empty text gives no lines at all.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      // A remainder without CR LF fails the test but does not end it: the lines found so far are
      // still returned, the remainder is not among them.
      ADD_FAILURE() << "no line end after: " << text.substr(pos);
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// One listing run: a state to fill, the writing of the listing and the reading back of its lines.
// `configName` is set because the listing names the file in the heading of the user's address
// ranges.
struct ListingRun {
  explicit ListingRun(int maxAddr = 0xff) : fixture(maxAddr) { state().configName = "T.CFG"; }

  MirvaState& state() { return fixture.state(); }

  std::vector<std::string> Write(std::string_view situation = "nach der Analyse des Programms") {
    // The name is relative while the reading goes through `scratch.path()`, so this works only
    // while the scratch directory is the current directory.
    WriteDebugListing(state(), "MIRVA.STA", situation);
    return FileLines(testing_support::ReadFile(scratch.path() / "MIRVA.STA"));
  }

  // The lines after the heading `heading` and its empty line, up to the
  // next empty line.
  std::vector<std::string> Section(const std::vector<std::string>& lines,
                                   std::string_view heading) {
    std::vector<std::string> section;
    auto line = std::find(lines.begin(), lines.end(), heading);
    // A missing heading and a section without lines both give an empty vector, so callers that
    // index the result check its size first. The increment in the condition moves to the empty
    // line below the heading, and the loop's first increment moves past it.
    if (line == lines.end() || ++line == lines.end()) return section;
    for (++line; line != lines.end() && !line->empty(); ++line) section.push_back(*line);
    return section;
  }

  // Declared before the fixture, so that the directory exists before the fixture is built and is
  // removed only after the fixture is gone.
  testing_support::ScratchDirectory scratch;
  AnalysisFixture fixture;
};

// Fills the state so that every group of lines has content and compares the whole file. A line
// that is added, lost or moved anywhere in the listing shows up here.
TEST(WriteDebugListing, AllLineGroupsInTheirOrder) {
  ListingRun run;
  MirvaState& state = run.state();
  state.settings.org = 0x10;
  state.settings.inputFile = "T.BIN";
  state.settings.outputFile = "T.OUT";
  state.settings.mnemonicFile = "M.MNE";
  state.settings.markLabels = Flag::SwitchedOn();
  state.settings.readWrite = Flag::Off();
  state.settings.listing = ListingKind::Asm;
  // `addressTop` is the index of the top entry, not a count. With top 1 the listing begins with
  // element 1, hence "$0012,$0040".
  state.addressStack = {0x40, 0x12};
  state.addressTop = 1;
  // Runs to $100, one past `maxAddr`: the attribute table has an element more than there are
  // addresses, and the range lists include it.
  for (int a = 0xf0; a <= 0x100; ++a) SetBits(state, a, EXCLUDE);
  for (int a = 0x80; a <= 0x8f; ++a) SetBits(state, a, STRING);
  // Attributes are bits of one word, so $80 stands in the TABLESTART list and also begins the
  // STRING range.
  SetBits(state, 0x80, TABLESTART);
  for (int a = 0x10; a <= 0x14; ++a) SetBits(state, a, CODE);
  // A target from the configuration has no instruction that refers to it. Its origin prints as
  // "ffff" in the cross-reference lines.
  MarkFlowTarget(state, RefKind::Jsr, 0x10, kFromConfiguration, kKeepAll);
  MarkFlowTarget(state, RefKind::Branch, 0x14, 0x12, kKeepAll);
  // Two reads of $20 give a single READBYTE item but two cross-references. With the write and the
  // two bit accesses below $20 has five, and as a row holds four, the fifth goes to a second row.
  MarkByteRead(state, 0x20, 0x10, kKeepAll);
  MarkByteRead(state, 0x20, 0x12, kKeepAll);
  MarkByteWritten(state, 0x20, 0x14, kKeepAll);
  // Bit numbers appear in the lists as masks: bit 3 as %00001000 here, bit 7 as %10000000 below.
  // The cross-reference lines show the plain number, "#3" and "#7".
  MarkBitRead(state, 0x20, 3, 0x16, kKeepAll);
  MarkBitWritten(state, 0x20, 7, 0x18, kKeepAll);
  // `warningTop` is an index like `addressTop`: 1 stands for two warnings. They are listed from
  // the first to the last, the stack from the top down.
  state.warnings = {CodeInExclude(0xf0), IndexedRead(0, 0x13)};
  state.warningTop = 1;
  run.fixture.Put(0, {0xa6, 0x05});
  run.fixture.Put(0xff, {0x81, 0x99});  // the extra element is not dumped

  std::vector<std::string> expected = {
      "",
      "Debug-Listing",
      kRule,
      "Ausgegeben von MIRVA.EXE nach der Analyse des Programms",
      "",
      "Adressstack-Belegung:",
      "",
      "STACK    : $0012,$0040",
      "",
      "In T.CFG vom Anwender definierte Adressbereiche:",
      "",
      "EXCLUDE    : $f0-$100",
      "TABLESTART : $80",
      "BYTETABLE  : ",
      "WORDTABLE  : ",
      "STRING     : $80-$8f",
      "JMPTBTARGET: ",
      "JSRTBPROC  : ",
      "",
      "Vom Disassembler selbstaendig gefundene Datenbereiche, die byte- oder",
      "bitweise gelesen oder geschrieben werden:",
      "",
      "READBYTE : $20",
      "WRITEBYTE: $20",
      "READBIT  : $20(%00001000)",
      "WRITEBIT : $20(%10000000)",
      "",
      "Vom Disassembler selbstaendig gefundene Codebereiche und Startpunkte von",
      "Subroutinen und Sprungzielen:",
      "",
      "CODE     : $10-$14",
      "BRXTARGET: $14",
      "BSRPROC  : ",
      "JMPTARGET: ",
      "JSRPROC  : $10",
      "",
      "Array zum Speichern von wo aus auf welche Adresse und auf welche Art",
      "zugegriffen wird:",
      "",
      "0010:",
      "  ffff (JSRPROC)     ",
      "0014:",
      "  0012 (BRXTARGET)   ",
      "0020:",
      "  0010 (READBYTE)    0012 (READBYTE)    0014 (WRITEBYTE)   0016 (READBIT #3)  ",
      "  0018 (WRITEBIT #7) ",
      "",
      "Warnungen und Fehler die waehrend der Analyse aufgetreten sind:",
      "",
      "CCodeausfuehrung innerhalb Excludebereich!? PC=$00f0",
      "ELesender Zugriff auf Adresse $0000+x von Adresse $0013 aus.",
      "",
      "Optionen, die in der Konfigurationsdatei gesetzt werden koennen:",
      "",
      "MaxAddr: 255 ",
      "Org: 16 ",
      "InputFile: T.BIN",
      "OutputFile: T.OUT",
      "MnemonicFile: M.MNE",
      "MarkLabels:-1 ",
      "ReadWrite: 0 ",
      "Listing: 1 ",
      "Species: 1 ",
      "",
      "Inhalt des virtuellen Adressraums des Disassemblers:",
      "",
      "0000 a605" + std::string(60, '0'),
  };
  // A row has 32 bytes, thus 64 digits. The row at 0000 begins with the two bytes put there, which
  // leaves 60 zeros.
  for (const char* start : {"0020 ", "0040 ", "0060 ", "0080 ", "00a0 ", "00c0 "}) {
    expected.push_back(start + std::string(64, '0'));
  }
  // From $e0 to $fe there are 31 zero bytes, 62 digits, and the last byte of the row is the $81 at
  // $ff.
  expected.push_back("00e0 " + std::string(62, '0') + "81");
  // The listing has to be written before the transcript is looked at. That transcript holds one
  // line alone, so the marks above wrote nothing to the console.
  EXPECT_EQ(run.Write(), expected);
  EXPECT_EQ(run.fixture.console().Transcript(), "Ich lege das Debuglisting MIRVA.STA an..ok.\n");
}

// The first title has 63 characters and stays whole. In the third, "beim" ends at 62 and " Lesen"
// would reach 68, so "Lesen" begins the second line. An empty situation leaves no blank after
// "MIRVA.EXE".
TEST(WriteDebugListing, TheTitleTakesWholeWordsOfUpToSixtyFourCharactersALine) {
  struct Case {
    std::string situation;
    std::vector<std::string> title;
  };
  const std::vector<Case> cases = {
      {"nach dem Lesen der Konfigurationsdatei",
       {"Ausgegeben von MIRVA.EXE nach dem Lesen der Konfigurationsdatei"}},
      {"nach der Analyse des Programms",
       {"Ausgegeben von MIRVA.EXE nach der Analyse des Programms"}},
      {"nach dem Auftreten eines Fehlers beim Lesen der Konfigurationsdatei",
       {"Ausgegeben von MIRVA.EXE nach dem Auftreten eines Fehlers beim",
        "Lesen der Konfigurationsdatei"}},
      {"", {"Ausgegeben von MIRVA.EXE"}},
  };
  for (const Case& c : cases) {
    ListingRun run;
    const std::vector<std::string> lines = run.Write(c.situation);
    std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    std::vector<std::string> expected = {"", "Debug-Listing", kRule};
    expected.insert(expected.end(), c.title.begin(), c.title.end());
    expected.insert(expected.end(), {"", "Adressstack-Belegung:"});
    // With a title of one line these are six lines, with two they are seven. The cut to six drops
    // the stack heading then, to match the six lines taken from the file.
    expected.resize(6);
    EXPECT_EQ(head, expected) << c.situation;
  }
  EXPECT_EQ(std::string("Ausgegeben von MIRVA.EXE nach dem Auftreten eines Fehlers beim").size(),
            62u);
}

TEST(WriteDebugListing, AnEmptyStateHasItsOwnLinesForTheStackAndTheWarnings) {
  ListingRun run;
  const std::vector<std::string> lines = run.Write();
  EXPECT_EQ(run.Section(lines, "Adressstack-Belegung:"),
            std::vector<std::string>{"Der Stack ist leer."});
  // `Section` returns nothing for an empty section, so the lines are looked at directly: the empty
  // line after the heading, the one that ends the section, and then the next heading at once.
  const auto heading = std::find(lines.begin(), lines.end(), "zugegriffen wird:");
  ASSERT_LT(heading + 3, lines.end());
  EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 4),
            (std::vector<std::string>{
                "", "", "Warnungen und Fehler die waehrend der Analyse aufgetreten sind:"}));
  EXPECT_EQ(run.Section(lines, "Warnungen und Fehler die waehrend der Analyse aufgetreten sind:"),
            std::vector<std::string>{"KEINE"});
}

// An entry with its comma takes 6 characters. After the label of 11 there is room for 11 entries
// (77 characters), and each following line takes 13. 11 + 13 + 13 gives the 37 entries; unlike the
// status display, the listing leaves none out.
TEST(WriteDebugListing, TheWholeStackFromTheTopDownInLinesOfUpToSeventyNineCharacters) {
  ListingRun run;
  for (int i = 0; i < 37; ++i) run.state().addressStack.push_back(0x100 + i);
  run.state().addressTop = 36;
  EXPECT_EQ(run.Section(run.Write(), "Adressstack-Belegung:"),
            (std::vector<std::string>{
                "STACK    : $0124,$0123,$0122,$0121,$0120,$011f,$011e,$011d,$011c,$011b,$011a,",
                "$0119,$0118,$0117,$0116,$0115,$0114,$0113,$0112,$0111,$0110,$010f,$010e,$010d,",
                "$010c,$010b,$010a,$0109,$0108,$0107,$0106,$0105,$0104,$0103,$0102,$0101,$0100"}));
}

TEST(WriteDebugListing, LongAttributeListsContinueOnLinesOfTheirOwn) {
  ListingRun run;
  // Every second address, because neighbouring ones would be joined to one range such as
  // "$10-$14". From $10 to $36 these are 20 items, 16 on the first line and 4 on the second.
  for (int a = 0x10; a <= 0x36; a += 2) SetBits(run.state(), a, WORDTABLE);
  // 13 + 16 items with their commas fill 77 columns; a 17th would need 81.
  const std::vector<std::string> lines = run.Write();
  // The line before is searched for, as it consists of its label alone and can be compared whole.
  // The third line compared shows that the list ends after one continuation.
  const auto row = std::find(lines.begin(), lines.end(), "BYTETABLE  : ") + 1;
  ASSERT_LT(row + 2, lines.end());
  EXPECT_EQ(std::vector<std::string>(row, row + 3),
            (std::vector<std::string>{
                "WORDTABLE  : $10,$12,$14,$16,$18,$1a,$1c,$1e,$20,$22,$24,$26,$28,$2a,$2c,$2e,",
                "$30,$32,$34,$36", "STRING     : "}));
}

TEST(WriteDebugListing, TheMemoryDumpHasALineForEveryThirtyTwoBytesUpToMaxAddr) {
  struct Case {
    int maxAddr;
    std::size_t fullLines;
    std::string lastLine;
  };
  // $2000 bytes make 256 rows of 32. $1010 bytes make 128 rows and a half one of 16 bytes, 32
  // digits; `fullLines` counts that short row too.
  const std::vector<Case> cases = {
      {0x1fff, 256, "1fe0 " + std::string(64, '0')},
      {0x100f, 129, "1000 " + std::string(32, '0')},
  };
  for (const Case& c : cases) {
    ListingRun run(c.maxAddr);
    const std::vector<std::string> dump =
        run.Section(run.Write(), "Inhalt des virtuellen Adressraums des Disassemblers:");
    ASSERT_EQ(dump.size(), c.fullLines) << c.maxAddr;
    // An address of 4 digits, a blank and 64 digits make 69 characters. The last row may be
    // shorter and is compared on its own below.
    for (std::size_t i = 0; i + 1 < dump.size(); ++i) EXPECT_EQ(dump[i].size(), 69u) << i;
    EXPECT_EQ(dump.back(), c.lastLine);
  }
}

// "On" has two printed forms: -1 for a flag that was switched on, 1 for ReadWrite left at its
// default. Off is 0 for either kind.
TEST(WriteDebugListing, AFlagSwitchedOnInTheFileShowsMinusOne) {
  ListingRun run;
  run.state().settings.markLabels = Flag::SwitchedOn();
  run.state().settings.species = Flag::Off();
  const std::vector<std::string> options =
      run.Section(run.Write(), "Optionen, die in der Konfigurationsdatei gesetzt werden koennen:");
  ASSERT_EQ(options.size(), 9u);
  EXPECT_EQ(options[0], "MaxAddr: 255 ");
  EXPECT_EQ(options[5], "MarkLabels:-1 ");
  EXPECT_EQ(options[6], "ReadWrite: 1 ");
  EXPECT_EQ(options[7], "Listing: 0 ");
  EXPECT_EQ(options[8], "Species: 0 ");
}

// After an abort cut the analysis short the listing leaves the read/write
// sections out, and the status says so; the setting itself stays as read.
TEST(WriteDebugListing, ACutAnalysisShowsTheReadWriteSectionsOff) {
  ListingRun run;
  run.state().settings.readWrite = Flag::SwitchedOn();
  // Called directly, since `Write` does not pass the last argument on.
  WriteDebugListing(run.state(), "MIRVA.STA", "nach der Analyse des Programms", true);
  const std::vector<std::string> options = run.Section(
      FileLines(testing_support::ReadFile(run.scratch.path() / "MIRVA.STA")), "Optionen, die in der Konfigurationsdatei gesetzt werden koennen:");
  ASSERT_EQ(options.size(), 9u);
  EXPECT_EQ(options[6], "ReadWrite: 0 ");
  // The 0 above comes from the argument alone, so the setting has to be the same after the call.
  EXPECT_EQ(run.state().settings.readWrite, Flag::SwitchedOn());
}

TEST(WriteDebugListing, ReplacesTheFileBefore) {
  ListingRun run;
  testing_support::WriteFile(run.scratch.path() / "MIRVA.STA", "alt\r\n");
  EXPECT_EQ(run.Write("nach dem Lesen der Konfigurationsdatei")[3],
            "Ausgegeben von MIRVA.EXE nach dem Lesen der Konfigurationsdatei");
}

TEST(DecimalPrintForm, ASignPlaceTheDigitsAndATrailingBlank) {
  // Zero takes the blank of the positive numbers. The last two are the ends of the 16-bit range,
  // where the sign place and five digits are all in use.
  const std::vector<std::pair<int, std::string>> cases = {{8191, " 8191 "},    {-1, "-1 "},
                                                          {0, " 0 "},          {1, " 1 "},
                                                          {-32768, "-32768 "}, {32767, " 32767 "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(DecimalPrintForm(value), text) << value;
}

TEST(TakeWordChunk, WholeWordsUpToTheWidthAndAWordLongerThanTheWidthCut) {
  struct Case {
    std::string text;
    int width;
    std::string chunk;
    std::string rest;
  };
  // With width 5 "ab cd" just fits; with 4 the cut would fall inside "cd", so the chunk goes back
  // to "ab". The blank at the cut belongs to neither part. "abcdefgh" alone is longer than 5 and
  // is split without losing a character, and an empty text gives an empty chunk.
  const std::vector<Case> cases = {
      {"ab cd ef", 5, "ab cd", "ef"},  {"ab cd ef", 4, "ab", "cd ef"},
      {"ab cd ef", 8, "ab cd ef", ""}, {"abcdefgh ij", 5, "abcde", "fgh ij"},
      {"abcde fg", 5, "abcde", "fg"},  {"", 5, "", ""},
  };
  for (const Case& c : cases) {
    // A copy, because the call takes the chunk off its argument and both results are compared.
    std::string text = c.text;
    EXPECT_EQ(TakeWordChunk(text, c.width), c.chunk) << c.text << " / " << c.width;
    EXPECT_EQ(text, c.rest) << c.text << " / " << c.width;
  }
}

}  // namespace
}  // namespace mirva
