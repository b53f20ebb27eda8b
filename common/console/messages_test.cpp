// Word-wrapped messages and the reports of run-time failures.
#include "common/console/messages.h"

#include "common/host/program_end.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Checks the wrapping writer and both failure reports by comparing the transcript of a virtual
// console of 25 rows with the exact expected text. The wrapping cases are rows of data run through
// one parameterised test, which first moves the cursor to a start column with dots. The reports
// leave by throwing ProgramEnd, so their tests catch it to read the exit code and then look at
// what the console holds. Colours are not part of the transcript and are checked on single cells.
struct WrapCase {
  const char* name;
  int startColumn;
  std::string text;
  std::string expected;  // transcript after the cursor was placed
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name when a test
// fails, instead of the bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class PrintWrappedTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PrintWrappedTest, BreaksBetweenWords) {
  const WrapCase& c = GetParam();
  auto console = VirtualConsole::Create(25);
  // Writing startColumn - 1 dots leaves the cursor in startColumn; for column 1 the string is
  // empty.
  console->Write(std::string(c.startColumn - 1, '.'));
  PrintWrapped(*console, c.text);
  EXPECT_EQ(console->Transcript(), std::string(c.startColumn - 1, '.') + c.expected);
}

const std::string k30a(30, 'a'), k30b(30, 'b'), k30c(30, 'c');
const std::string k15(15, 'w'), k79(79, 'x'), k85(85, 'y');

// Each item is a word and its blank. Three items of 31 would end in columns 31, 62 and 93, so the
// third moves down. The 79 letters and their blank end exactly in column 80 from column 1, but in
// 81 from column 2. There the wrap after column 80 and the closing line break give two line ends.
// The 86 characters fit into no line, so from column 10 they fill 71 columns and 14 letters and
// the blank follow below.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintWrappedTest,
    ::testing::Values(
        WrapCase{"ThreeWordsOf30", 1, k30a + " " + k30b + " " + k30c,
                 k30a + " " + k30b + " \n" + k30c + " \n"},
        WrapCase{"Column70Word15", 70, k15 + " end", "\n" + k15 + " end \n"},
        WrapCase{"WordAndBlankFillTheLineExactly", 1, k79, k79 + " \n\n"},
        WrapCase{"LineFullStartsAWordOfAWholeLineOnANewLine", 2, k79, "\n" + k79 + " \n\n"},
        WrapCase{"LongerThanALineStaysWhereItStands", 10, k85,
                 std::string(71, 'y') + "\n" + std::string(14, 'y') + " \n"},
        WrapCase{"TwoBlanksWriteOneBlank", 1, "a  b", "a  b \n"},
        WrapCase{"EmptyTextWritesABlank", 1, "", " \n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The leading line break is the empty line between the German report line and the explanation.
// MAINTAINER_EMAIL has to be a macro for a string literal, as it is joined to its neighbours at
// compile time.
const std::string kExplanation =
    "\n"
    "Es ist ein interner Laufzeitfehler aufgetreten. Das Programm wird jetzt\n"
    "beendet. Ein moeglicher Fehlergrund ist z.B. das das Laufwerk auf das\n"
    "geschrieben werden soll voll ist, das ein Verzeichnis nicht existiert, die\n"
    "Ausgabedatei schreibgeschuetzt ist oder aehnliches. Falls Sie vermuten, dass\n"
    "der Fehler in diesem Programm zu suchen ist, kontakten Sie mich bitte.\n"
    "\n"
    "Meine e-mail Adresse lautet: " MAINTAINER_EMAIL "\n";

int ReportExitCode(Console& console, int number, std::int32_t location) {
  try {
    RunTimeErrorReport(console, number, location);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

TEST(RunTimeErrorReport, AKnownNumberInLightRedThenTheExplanationInGrey) {
  auto console = VirtualConsole::Create(25);
  EXPECT_EQ(ReportExitCode(*console, 61, 4711), 255);
  EXPECT_EQ(console->Transcript(),
            "\n"
            "Error 61 (\"Disk full\") at program counter 4711\n"
            "Fehler 61 (\"Diskette oder Festplatte ist voll\") an Programmadresse 4711\n" +
                kExplanation);
  // Row 1 is the empty line, rows 2 and 3 hold the red report, row 4 is empty and the grey
  // explanation starts in row 5.
  EXPECT_EQ(console->CellAt(2, 1).foreground, kLightRed);
  EXPECT_EQ(console->CellAt(3, 1).foreground, kLightRed);
  EXPECT_EQ(console->CellAt(5, 1).foreground, kLightGrey);
  EXPECT_EQ(console->Foreground(), kLightGrey);
}

TEST(RunTimeErrorReport, AnUnknownNumberAfterTextOnAMonochromeDisplay) {
  // The second argument makes the display monochrome, so the report skips the change to light red.
  auto console = VirtualConsole::Create(25, false);
  console->Write("Schritt 5");
  // 99 has no row in the table and gets the fallback text, but the report still prints 99. The
  // negative location shows the number without its leading blank.
  EXPECT_EQ(ReportExitCode(*console, 99, -3), 255);
  EXPECT_EQ(console->Transcript(),
            "Schritt 5\n"
            "\n"
            "Error 99 (\"Undefined Error\") at program counter-3\n"
            "Fehler 99 (\"Undefinierbarer Fehler\") an Programmadresse-3\n" +
                kExplanation);
  EXPECT_EQ(console->CellAt(3, 1).foreground, kLightGrey);
}

TEST(RunTimeErrorReport, GermanTextsAreCp437) {
  auto console = VirtualConsole::Create(25);
  ReportExitCode(*console, 6, 1);
  // The literal is split because a hex escape takes every hex digit that follows, and the b of
  // "berlauf" is one.
  EXPECT_NE(console->Transcript().find("Fehler 6 (\"\x9a" "berlauf\")"), std::string::npos);
}

TEST(PexoRunTimeErrorReport, ShortLineWithAndWithoutLocation) {
  auto console = VirtualConsole::Create(25);
  try {
    PexoRunTimeErrorReport(*console, 53, 4711, true);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
  try {
    // Without a known location the line ends after the number, and the 0 passed here is not
    // printed.
    PexoRunTimeErrorReport(*console, 7, 0, false);
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(console->Transcript(), "\nError 53 at pgm-ctr: 4711\n\nError 7\n");
}

}  // namespace
}  // namespace common
