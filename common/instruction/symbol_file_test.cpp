// Reading symbol files: every accepted form, every fault, and the message.
#include "common/instruction/symbol_file.h"

#include "common/host/program_end.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Checks the symbol reader from single lines up to whole files. Two parameterized suites feed one
// line per case to ReadSymbols, one for accepted forms and one for faults; the plain tests below
// cover what needs several lines, the identifier rule, the message texts and ReadSymbolFile. The
// file tests write into a scratch directory and use a virtual console, whose transcript shows what
// was printed. A new form or fault usually needs just another row in one of the two tables.
struct FormCase {
  const char* name;
  std::string line;
  std::string ident;
  std::uint32_t value;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class SymbolFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(SymbolFormTest, ReadsTheNameAndTheValue) {
  const SymbolContents contents = ReadSymbols({GetParam().line});
  // ASSERT rather than EXPECT, here and for the size, because the lines below index symbols[0],
  // which must exist.
  ASSERT_FALSE(contents.failure.has_value());
  ASSERT_EQ(contents.symbols.size(), 1u);
  EXPECT_EQ(contents.symbols[0].ident, GetParam().ident);
  EXPECT_EQ(contents.symbols[0].value, GetParam().value);
  EXPECT_EQ(contents.symbols[0].line, 1u);
}

// The values are worked out by hand: $1F, 0x1f, 1fh and decimal 31 are all the same number. "0010"
// must give ten, so leading zeros do not mean octal. 65535 and 0FFFFh sit exactly on the upper
// limit, and the name of 31 characters on the length limit. "equ = 2" shows that an operator word
// at the start of a line is taken as the name.
INSTANTIATE_TEST_SUITE_P(
    Forms, SymbolFormTest,
    ::testing::Values(
        FormCase{"EqualsSign", "putchr = $0123", "putchr", 0x0123},
        FormCase{"EqualsWithoutBlanks", "putchr=$0123", "putchr", 0x0123},
        FormCase{"EquUpperCase", "PUTCHR EQU $1F", "PUTCHR", 0x1F},
        FormCase{"EquLowerCase", "putchr equ 31", "putchr", 31},
        FormCase{"DotEqu", "putchr .equ 0x1f", "putchr", 0x1F},
        FormCase{"DotEquUpperCase", "putchr .EQU 0X1F", "putchr", 0x1F},
        FormCase{"ColonEqu", "putchr: equ 1fh", "putchr", 0x1F},
        FormCase{"ColonEquMixedCase", "putchr: Equ 1FH", "putchr", 0x1F},
        FormCase{"ColonBeforeBlank", "putchr : EQU $1f", "putchr", 0x1F},
        FormCase{"HexSuffixLeadingZero", "top = 0FFFFh", "top", 0xFFFF},
        FormCase{"HexSuffixLetterFirst", "top = ffh", "top", 0xFF},
        FormCase{"DecimalZero", "zero = 0", "zero", 0},
        FormCase{"DecimalLeadingZeros", "ten = 0010", "ten", 10},
        FormCase{"LargestValue", "top = 65535", "top", 0xFFFF},
        FormCase{"LeadingAndTrailingBlanksAndTabs", " \t x_1 \t= \t$10 \t", "x_1", 0x10},
        FormCase{"TrailingComment", "reset = $1ffe ; Startvektor", "reset", 0x1FFE},
        FormCase{"CommentRightAfterValue", "reset = $1ffe;Startvektor", "reset", 0x1FFE},
        FormCase{"UnderscoreFirst", "_start = $100", "_start", 0x100},
        FormCase{"LongestName", std::string(31, 'n') + " = 1", std::string(31, 'n'), 1},
        FormCase{"AutomaticLabelForm", "l19a9 = $19a9", "l19a9", 0x19A9},
        FormCase{"NameLikeAKeyword", "equ = 2", "equ", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault is compared exactly, so a case also pins which check comes first when a line could
// fail more than one.
struct FaultCase {
  const char* name;
  std::string line;
  SymbolFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SymbolFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The tested line stands third, after an empty one, which proves that skipped lines are counted.
// "last = 2" is valid but must not show up, because reading stops at the fault.
TEST_P(SymbolFaultTest, NamesTheLineAndTheFault) {
  const SymbolContents contents = ReadSymbols({"first = 1", "", GetParam().line, "last = 2"});
  ASSERT_TRUE(contents.failure.has_value());
  EXPECT_EQ(contents.failure->line, 3u);
  EXPECT_EQ(contents.failure->fault, GetParam().fault);
  ASSERT_EQ(contents.symbols.size(), 1u);  // the lines before the fault only
  EXPECT_EQ(contents.symbols[0].ident, "first");
}

// Neighbouring cases mark the borders between faults. "put.chr" is Syntax because the name ends at
// the dot and no operator follows, while "1putchr" is a complete word and fails as Ident. $10000
// and 65536 are both one above the limit. The forty f digits would overflow 32 bits and must still
// come out as Range. "first EQU 3" clashes with the first line of the test, though the operator
// and value differ.
INSTANTIATE_TEST_SUITE_P(
    Faults, SymbolFaultTest,
    ::testing::Values(
        FaultCase{"NameOnly", "putchr", SymbolFault::Syntax},
        FaultCase{"NoValue", "putchr =", SymbolFault::Syntax},
        FaultCase{"NoName", "= $10", SymbolFault::Syntax},
        FaultCase{"EquWithoutBlank", "putchr equ$10", SymbolFault::Syntax},
        FaultCase{"EquGluedToName", "putchrequ $10", SymbolFault::Syntax},
        FaultCase{"OtherOperator", "putchr set $10", SymbolFault::Syntax},
        FaultCase{"DirectiveFirst", ".equ putchr, $10", SymbolFault::Syntax},
        FaultCase{"TwoValues", "putchr = $10 $20", SymbolFault::Syntax},
        FaultCase{"Expression", "putchr = $10 + 1", SymbolFault::Syntax},
        FaultCase{"DotInName", "put.chr = $10", SymbolFault::Syntax},
        FaultCase{"DigitFirst", "1putchr = $10", SymbolFault::Ident},
        FaultCase{"NameTooLong", std::string(32, 'n') + " = 1", SymbolFault::Ident},
        FaultCase{"HexDigitsWithoutMark", "putchr = 1f", SymbolFault::Value},
        FaultCase{"DollarAlone", "putchr = $", SymbolFault::Value},
        FaultCase{"ZeroXAlone", "putchr = 0x", SymbolFault::Value},
        FaultCase{"HAlone", "putchr = h", SymbolFault::Value},
        FaultCase{"BadHexDigit", "putchr = $12g4", SymbolFault::Value},
        FaultCase{"Binary", "putchr = %0101", SymbolFault::Value},
        FaultCase{"Negative", "putchr = -1", SymbolFault::Value},
        FaultCase{"Symbolic", "putchr = getchr", SymbolFault::Value},
        FaultCase{"AboveFfff", "putchr = $10000", SymbolFault::Range},
        FaultCase{"DecimalAbove", "putchr = 65536", SymbolFault::Range},
        FaultCase{"VeryLong", "putchr = 0x" + std::string(40, 'f'), SymbolFault::Range},
        FaultCase{"DuplicateName", "first EQU 3", SymbolFault::Duplicate}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSymbols, SkipsEmptyAndCommentLinesAndKeepsFileOrder) {
  const SymbolContents contents =
      ReadSymbols({"; Symbole des Monitors", "", "   ", "\t; eingerueckt", "b = 2", "a = 1",
                   "c = 2"});
  ASSERT_FALSE(contents.failure.has_value());
  ASSERT_EQ(contents.symbols.size(), 3u);
  EXPECT_EQ(contents.symbols[0].ident, "b");
  EXPECT_EQ(contents.symbols[0].line, 5u);
  EXPECT_EQ(contents.symbols[1].ident, "a");
  EXPECT_EQ(contents.symbols[2].ident, "c");
  EXPECT_EQ(contents.symbols[2].value, 2u);  // two names for one value are both read
}

// Only operators and hex marks ignore letter case; the duplicate check compares names byte by
// byte.
TEST(ReadSymbols, NamesDifferingInCaseAreDifferentNames) {
  const SymbolContents contents = ReadSymbols({"Loop = 1", "loop = 2"});
  EXPECT_FALSE(contents.failure.has_value());
  EXPECT_EQ(contents.symbols.size(), 2u);
}

TEST(IsSymbolIdent, FollowsTheIdentifierRule) {
  EXPECT_TRUE(IsSymbolIdent("a"));
  EXPECT_TRUE(IsSymbolIdent("_"));
  EXPECT_TRUE(IsSymbolIdent("Z9_z"));
  EXPECT_TRUE(IsSymbolIdent(std::string(31, 'x')));
  EXPECT_FALSE(IsSymbolIdent(std::string(32, 'x')));
  EXPECT_FALSE(IsSymbolIdent(""));
  EXPECT_FALSE(IsSymbolIdent("9a"));
  EXPECT_FALSE(IsSymbolIdent("a-b"));
  EXPECT_FALSE(IsSymbolIdent("a b"));
  // The escape ends before the r, which is no hex digit, so the text is one byte 0x84 followed by
  // "rger".
  EXPECT_FALSE(IsSymbolIdent("\x84rger"));  // CP437 umlaut
}

TEST(SymbolFailureMessage, NamesLineFileAndFault) {
  const struct {
    SymbolFault fault;
    const char* text;
  } cases[] = {
      {SymbolFault::Syntax, "Die Zeile ist keine gueltige Symboldefinition."},
      {SymbolFault::Ident, "Der Name des Symbols ist kein gueltiger Bezeichner."},
      {SymbolFault::Value, "Der Wert des Symbols ist keine gueltige Zahl."},
      {SymbolFault::Range, "Der Wert des Symbols ist groesser als $FFFF."},
      {SymbolFault::Duplicate, "Der Name des Symbols ist schon vergeben."},
  };
  // One row per enumerator; a new fault needs its row here, since nothing else in this test would
  // notice that it is absent.
  for (const auto& c : cases) {
    EXPECT_EQ(SymbolFailureMessage("MON.SYM", {12, c.fault}),
              std::string("Fehler in Zeile 12 der Datei MON.SYM: ") + c.text);
  }
}

// The three lines end in CR LF, a lone CR and a lone LF. A CR left on a line would become part of
// its value and give a fault. The file is written through dir.path() but opened by its bare name,
// so the scratch directory has to be the current one.
TEST(ReadSymbolFile, ReadsAFileWithAnyLineEnds) {
  testing_support::ScratchDirectory dir;
  testing_support::WriteFile(dir.path() / "MON.SYM", ("a = 1\r\nb = 2\rc = 3\n"));
  auto console = VirtualConsole::Create(25);
  const auto symbols = ReadSymbolFile(*console, "MON.SYM", kExitLineError);
  ASSERT_TRUE(symbols.has_value());
  ASSERT_EQ(symbols->size(), 3u);
  EXPECT_EQ((*symbols)[2].ident, "c");
  // Success prints nothing.
  EXPECT_EQ(console->Transcript(), "");
}

TEST(ReadSymbolFile, AMissingFileGivesNothing) {
  testing_support::ScratchDirectory dir;
  auto console = VirtualConsole::Create(25);
  EXPECT_FALSE(ReadSymbolFile(*console, "NONE.SYM", 1).has_value());
}

TEST(ReadSymbolFile, ABadLineEndsTheProgramWithTheCallersCode) {
  testing_support::ScratchDirectory dir;
  testing_support::WriteFile(dir.path() / "MON.SYM", ("a = 1\nb ist 2\n"));
  for (int code : {1, kExitLineError}) {
    // A fresh console for each round keeps the first round's message out of the second transcript.
    auto console = VirtualConsole::Create(25);
    // Leaves an unfinished line, so the test can see that the message begins on a new one.
    console->Write("Lese Symbole");
    int exitCode = -1;
    try {
      ReadSymbolFile(*console, "MON.SYM", code);
    } catch (const ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, code);
    // The message starts a line of its own and is wrapped at word ends.
    EXPECT_EQ(console->Transcript(),
              "Lese Symbole\nFehler in Zeile 2 der Datei MON.SYM: Die Zeile ist keine gueltige \n"
              "Symboldefinition. \n");
  }
}

}  // namespace
}  // namespace common
