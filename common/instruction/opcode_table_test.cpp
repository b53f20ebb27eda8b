// Loading the mnemonic file, the instruction length rule and the asm rewrite.
#include "common/instruction/opcode_table.h"

#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace common {
namespace {

using testing_support::ScratchDirectory;
using testing_support::WriteFile;

// A line padded with blanks so that the comment's ";" stands in `column`.
std::string WithComment(const std::string& text, std::size_t column, const std::string& comment) {
  // Columns count from 1, so the ";" lands at index column - 1. `text` may hold at most column - 1
  // characters, because the unsigned subtraction would wrap on a longer one. "12     nop" has 10
  // characters, so column 28 takes 17 blanks and puts the ";" at index 27.
  return text + std::string(column - 1 - text.size(), ' ') + comment;
}

// The lines carry no ";", so the column check passes them and only their number matters to the
// loader. Two digits and five blanks make "ff     nop" for n = 255.
std::vector<std::string> InstructionLines(int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) lines.push_back(HexDigits(n, 2) + "     nop");
  return lines;
}

// Every line, the last one included, ends in CR LF. The tests expect entries without these
// characters, so the loader has to strip both.
void WriteMnemonicFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteFile(name, text);
}

struct LoadOutcome {
  int exitCode = -1;  // -1: the load did not end the program
  std::string transcript;
};

// Turns the loader's exception into values a test can compare. Only ProgramEnd is caught, and the
// transcript is read after the catch, so a message printed before the throw is in it.
LoadOutcome Load(OpcodeTable& table, const std::string& name) {
  auto console = VirtualConsole::Create(25);
  LoadOutcome outcome;
  try {
    LoadOpcodeTable(*console, table, name);
  } catch (const ProgramEnd& end) {
    outcome.exitCode = end.exitCode;
  }
  outcome.transcript = console->Transcript();
  return outcome;
}

TEST(LoadOpcodeTableTest, StoresInstructionLinesUnchangedAndSkipsEmptyAndCommentLines) {
  ScratchDirectory scratch;
  std::vector<std::string> instructions = InstructionLines(256);
  // The loader skips a line only when it is empty or starts with ";". Three blanks are neither, so
  // this line takes slot 0x10; if it were skipped, all later entries would move down by one.
  instructions[0x10] = "   ";                                       // blanks: an instruction
  instructions[0x11] = "11     nop   ";                             // trailing blanks kept
  instructions[0x12] = WithComment("12     nop", 28, "; a ; b");  // only the first ";" counts
  instructions[0x13] = "13     " + std::string(90, 'x');           // no ";": any length
  std::vector<std::string> file = {"; Kopf", ";", ""};
  // Neither the empty line nor the comment line advances the loader's counter, so the file still
  // counts exactly 256 instructions and each one keeps its index as its opcode.
  for (const std::string& line : instructions) {
    file.push_back(line);
    file.push_back("");
    file.push_back(";Kommentar;");
  }
  WriteMnemonicFile("TEST.MNE", file);

  OpcodeTable table;
  const LoadOutcome outcome = Load(table, "TEST.MNE");
  EXPECT_EQ(outcome.exitCode, -1);
  EXPECT_EQ(outcome.transcript, "");
  for (int n = 0; n < 256; ++n) EXPECT_EQ(table.Entry(n), instructions[n]) << n;
  // The table has 257 entries but the loader fills 0 to 255, so the last one stays empty.
  EXPECT_EQ(table.Entry(256), "");
  // The first blank stands in column 1, which gives (1 - 1) / 2 = 0.
  EXPECT_EQ(InstructionLength(table.Entry(0x10)), 0);
}

TEST(LoadOpcodeTableTest, FindsAHiddenFile) {
  ScratchDirectory scratch;
  WriteMnemonicFile(".geheim.mne", InstructionLines(256));
  OpcodeTable table;
  EXPECT_EQ(Load(table, ".geheim.mne").exitCode, -1);
  EXPECT_EQ(table.Entry(255), "ff     nop");
}

struct LoadFailure {
  const char* name;
  std::vector<std::string> lines;
  std::string transcript;
  int exitCode;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LoadFailure. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const LoadFailure& c, std::ostream* out) { *out << c.name; }

class LoadOpcodeTableFailureTest : public ::testing::TestWithParam<LoadFailure> {};

// The loader checks the whole file before it sets the first entry. The preset entry 0 would show
// an overwrite, and the still empty entry 1 shows that no line of the failed file got in.
TEST_P(LoadOpcodeTableFailureTest, EndsTheProgramAndLeavesTheTableAsItWas) {
  const LoadFailure& c = GetParam();
  ScratchDirectory scratch;
  WriteMnemonicFile("TEST.MNE", c.lines);
  OpcodeTable table;
  table.SetEntry(0, "00     before");
  const LoadOutcome outcome = Load(table, "TEST.MNE");
  EXPECT_EQ(outcome.transcript, c.transcript);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  EXPECT_EQ(table.Entry(0), "00     before");
  EXPECT_EQ(table.Entry(1), "");
}

// `lines` is taken by value, so the caller's list stays unchanged; `index` must lie inside it.
std::vector<std::string> WithLine(std::vector<std::string> lines, std::size_t index,
                                  const std::string& line) {
  lines[index] = line;
  return lines;
}

std::vector<std::string> With257thLine(const std::string& line) {
  std::vector<std::string> lines = InstructionLines(256);
  lines.push_back(line);
  return lines;
}

// Index 10 is opcode 0x0a, which is why the failure cases put these lines there. Columns 27 and 29
// enclose the one accepted column, 28, so an off-by-one in the check would let one of them
// through.
const std::string kMisplaced27 = WithComment("0a     nop", 27, "; Spalte 27");
const std::string kMisplaced29 = WithComment("0a     nop", 29, "; Spalte 29");

std::string CommentColumnMessage(const std::string& line) {
  return "\nFehler in dieser Zeile der Mnemonic-Datei:\n" + line +
         "\nDer Kommentar muss in Spalte 28 beginnen!\n";
}

// The order of the loader's checks decides the outcome. The 257th line has its ";" in column 5,
// yet the count is tested first, so the case ends with 255 and "mehr" instead of 9. With 255 lines
// the counter stops at 254, which is noticed only after the loop. The indented comment starts with
// a blank, so it counts as an instruction and fails with its ";" in column 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOpcodeTableFailureTest,
    ::testing::Values(
        LoadFailure{"TooFew", InstructionLines(255),
                    "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n", 255},
        LoadFailure{"TooManyBeforeTheCommentTest", With257thLine("00  ; falsch"),
                    "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\n", 255},
        LoadFailure{"CommentInColumn27", WithLine(InstructionLines(256), 10, kMisplaced27),
                    CommentColumnMessage(kMisplaced27), 9},
        LoadFailure{"CommentInColumn29", WithLine(InstructionLines(256), 10, kMisplaced29),
                    CommentColumnMessage(kMisplaced29), 9},
        LoadFailure{"IndentedCommentIsAnInstructionLine",
                    WithLine(InstructionLines(256), 0, "   ; eingerueckt"),
                    CommentColumnMessage("   ; eingerueckt"), 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadOpcodeTableTest, MissingFileIsNamedAsGivenInAWrappedMessage) {
  ScratchDirectory scratch;
  // The first line is 77 characters long with its trailing blank; "Mnemonic-Code" would bring it
  // to 90, so it moves to the next line. The path itself is not broken, and a blank follows the
  // last word too.
  const std::string expected =
      "\nIch konnte die Datei UNTERVERZEICHNIS/NOCH/EIN/VERZEICHNIS/MIRVA.MNE mit dem \n"
      "Mnemonic-Code nicht finden! \n";
  OpcodeTable table;
  const LoadOutcome outcome = Load(table, "UNTERVERZEICHNIS/NOCH/EIN/VERZEICHNIS/MIRVA.MNE");
  EXPECT_EQ(outcome.transcript, expected);
  EXPECT_EQ(outcome.exitCode, 255);
}

// The message comes from the existence check, so a directory must not pass as a file there;
// otherwise the loader would go on to read it.
TEST(LoadOpcodeTableTest, ADirectoryOfThatNameIsNotFound) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("MIRVA.MNE");
  OpcodeTable table;
  const LoadOutcome outcome = Load(table, "MIRVA.MNE");
  EXPECT_EQ(outcome.transcript,
            "\nIch konnte die Datei MIRVA.MNE mit dem Mnemonic-Code nicht finden! \n");
  EXPECT_EQ(outcome.exitCode, 255);
}

// The division drops the remainder: in "abc x" the blank is in column 4 and 3 / 2 gives 1, in "a
// lda" it is in column 2 and 1 / 2 gives 0. A line without a blank has length 0, even when it
// holds code digits.
TEST(InstructionLengthTest, ColumnOfTheFirstBlankMinusOneDivTwo) {
  EXPECT_EQ(InstructionLength("9d     nop"), 1);
  EXPECT_EQ(InstructionLength("b6AA   lda $AA"), 2);
  EXPECT_EQ(InstructionLength("c6BBBB lda $BBBB"), 3);
  EXPECT_EQ(InstructionLength("00AANB brset 0,$AA,$NBNB"), 3);
  EXPECT_EQ(InstructionLength("abc x"), 1);
  EXPECT_EQ(InstructionLength("a lda"), 0);
  EXPECT_EQ(InstructionLength(" b6AA lda"), 0);
  EXPECT_EQ(InstructionLength("b6AA"), 0);
  EXPECT_EQ(InstructionLength(""), 0);
}

// The padding depends on how much the operand grew. "$BBBB" to ">lBBBB" adds one character, which
// moves the ";" from column 28 to 29, so one blank is inserted. "$AA" to "l00AA" adds two and
// needs none, while nop grows by nothing and needs two. The tokens start with "$", so the code
// digits in front, such as c6BBBB, keep their form and the instruction length stays the same.
TEST(ApplyAsmRewriteTest, OperandTokensBecomeSymbolsAndTheCommentMovesToColumn30) {
  struct Case {
    int opcode;
    std::string text;
    std::string rewritten;
  };
  const std::vector<Case> cases = {
      {0xC6, "c6BBBB lda $BBBB", "c6BBBB lda >lBBBB"},
      {0x00, "00AANB brset 0,$AA,$NBNB", "00AANB brset 0,l00AA,lNBNB"},
      {0x1F, "1fAA   bclr 7,$AA", "1fAA   bclr 7,l00AA"},
      {0xAD, "adNB   bsr $NBNB", "adNB   bsr lNBNB"},
      {0xD6, "d6CCCC lda $CCCC,x", "d6CCCC lda >oCCCC,x"},
      {0xE6, "e6AA   lda $AA,x", "e6AA   lda oAA,x"},
      {0x6C, "6cAA   inc $AA,x", "6cAA   inc oAA,x"},
      {0xA6, "a6AA   lda #$AA", "a6AA   lda #$AA"},
      {0xB7, "b7AA   sta $AA", "b7AA   sta l00AA"},
      {0x9D, "9d     nop", "9d     nop"},
  };
  OpcodeTable table;
  for (const Case& c : cases) table.SetEntry(c.opcode, WithComment(c.text, 28, "; Kommentar"));
  // Without a ";" there is no comment to move, so the rewrite must not append blanks.
  table.SetEntry(0x20, "20NB   bra $NBNB");
  ApplyAsmRewrite(table);
  for (const Case& c : cases) {
    EXPECT_EQ(table.Entry(c.opcode), WithComment(c.rewritten, 30, "; Kommentar")) << c.opcode;
  }
  EXPECT_EQ(table.Entry(0x20), "20NB   bra lNBNB");
}

TEST(ApplyAsmRewriteTest, TheOpcodeSelectsDirectAddressOffsetOrPlainValue) {
  // The values are the first and last opcode of each range, so a limit shifted by one changes a
  // result: 0x5F still gives an address, 0x60 already an offset.
  const std::vector<std::pair<int, std::string>> cases = {
      {0x00, "l00AA"}, {0x5F, "l00AA"}, {0x60, "oAA"}, {0x9F, "oAA"}, {0xA0, "$AA"},
      {0xAF, "$AA"},   {0xB0, "l00AA"}, {0xDF, "l00AA"}, {0xE0, "oAA"}, {0xFF, "oAA"},
  };
  OpcodeTable table;
  // Two tokens in one line show that each occurrence is replaced, not just the first.
  for (const auto& [opcode, marker] : cases) table.SetEntry(opcode, "xxAA   op $AA,$AA");
  ApplyAsmRewrite(table);
  for (const auto& [opcode, marker] : cases) {
    EXPECT_EQ(table.Entry(opcode), "xxAA   op " + marker + "," + marker) << opcode;
  }
}

}  // namespace
}  // namespace common
