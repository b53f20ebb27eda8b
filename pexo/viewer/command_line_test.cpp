// The command line: splitting words, reading numbers, the usage text, and
// what the start-up makes of the words.
#include "pexo/viewer/command_line.h"

#include "common/host/program_end.h"
#include "pexo/viewer/numbers.h"
#include "pexo/viewer/startup.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace pexo {
namespace {

// Checks the command line from the single word up to the finished start-up. The first tests call
// NextWord, PexoCommandTail and the number readers directly with tables of input and result. The
// later ones go through Start, which runs StartPexo on a virtual console and returns the exit
// code, the transcript and the state, so that they can compare the German texts letter by letter
// or look at the addresses the words led to.
struct NextWordCase {
  std::string line;
  bool split;
  std::string word;
  std::string rest;
};

// The rest column matters as much as the word: the delimiter is gone from it, but a blank behind a
// closing quote stays for the next call to skip.
TEST(NextWordTest, SplitsAtBlanksAndQuotes) {
  const std::vector<NextWordCase> cases = {
      {"", false, "", ""},
      {"   ", false, "", ""},
      {"  abc def", true, "abc", "def"},
      {"abc", true, "abc", ""},
      {"\"my file.bin\" 100", true, "my file.bin", " 100"},
      {"abc\"def\" x", true, "abc", "def\" x"},
      {"\"open end", true, "open end", ""},
      {"\"\" 5", true, "", " 5"},
  };
  for (const NextWordCase& c : cases) {
    std::string line = c.line;
    // Starts with other text, so that the cases without a word show that NextWord clears it.
    std::string word = "old";
    EXPECT_EQ(NextWord(line, word), c.split) << c.line;
    EXPECT_EQ(word, c.word) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(CommandTailTest, AnArgumentWithBlanksStaysOneWord) {
  std::vector<std::string> arguments = {"pexo", "my file.bin", "$100", "say \"hi\" now"};
  std::vector<char*> argv;
  // The pointers lead into the strings of the vector above, which must not change until the call
  // is done.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  EXPECT_EQ(PexoCommandTail(static_cast<int>(argv.size()), argv.data()),
            "\"my file.bin\" $100 say \"hi\" now");
}

struct NumberCase {
  std::string text;
  std::int64_t value;
};

// Exactly four hex digits are read as a signed 16-bit value, so $FFFF is -1 while the five digits
// of $0FFFF give 65535. Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Text
// that starts with no number gives 0, and 42abc stops after 42.
TEST(NumbersTest, CommandLineWordsAreDecimalOrDollarHex) {
  const std::vector<NumberCase> cases = {
      {"257", 257},      {"$101", 0x101},   {"$1F0", 0x1F0},  {"$1f0", 0x1F0},
      {"$FFFF", -1},     {"$8000", -32768}, {"$7FFF", 0x7FFF}, {"$0FFFF", 65535},
      {"12.5", 12},      {"13.5", 14},      {"12.51", 13},    {"0.5", 0},
      {"-5", -5},        {"+7", 7},         {"33059", 33059}, {"abc", 0},
      {"$", 0},          {"$xyz", 0},       {"1$2", 1},       {"$$1", 0},
      {"42abc", 42},     {"", 0},
      {"0x1800", 0x1800}, {"0X1f0", 0x1F0}, {"0xFFFF", -1},   {"0x", 0},
      {"0x0ffff", 65535}, {"0", 0},         {"01800", 1800},  {"x1800", 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ReadCommandLineNumber(c.text), c.value) << c.text;
}

// Here plain digits are hexadecimal and # marks a decimal number, the reverse of the command line.
// Only one prefix counts, so $$1 and #$10 give 0.
TEST(NumbersTest, CommandArgumentsAreHexOrHashDecimal) {
  const std::vector<NumberCase> cases = {
      {"100", 0x100}, {"1f0", 0x1F0}, {"#256", 256}, {"#-5", -5},   {"zz", 0},
      {"ffff", -1},   {"0ffff", 65535}, {"100 200", 0x100}, {"#", 0},
      {"$1a29", 0x1A29}, {"0x1a29", 0x1A29}, {"$ffff", -1}, {"$", 0}, {"0x", 0},
      {"$$1", 0},     {"0x0x1", 0},   {"#$10", 0},  {"#0x10", 0},  {"x10", 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ReadCommandArgument(c.text), c.value) << c.text;
}

// 33059 is $8123, which leaves $0123 modulo $8000; -5 is $FFFB as 16 bits and leaves $7FFB.
TEST(NumbersTest, AnAddressIsTheUnsigned16BitValueModulo8000) {
  EXPECT_EQ(AddressOf(-1), 0x7FFF);
  EXPECT_EQ(AddressOf(-5), 0x7FFB);
  EXPECT_EQ(AddressOf(33059), 0x0123);
  EXPECT_EQ(AddressOf(0x8000), 0);
  EXPECT_EQ(AddressOf(65535), 0x7FFF);
}

// The start-up on the virtual console, in a scratch directory with an image.
struct StartOutcome {
  int exitCode = -1;  // -1: the start-up went through
  std::string transcript;
  std::unique_ptr<common::VirtualConsole> console;
  // Declared behind the console, so it is destroyed first: the state is built on a reference to
  // that console. Both sit on the heap, which keeps the reference good when the outcome is moved.
  std::unique_ptr<PexoState> state;
};

StartOutcome Start(const std::string& tail, int rows = 25, bool keysFromTerminal = true) {
  StartOutcome outcome;
  outcome.console = common::VirtualConsole::Create(rows);
  outcome.state = std::make_unique<PexoState>(*outcome.console);
  try {
    StartPexo(*outcome.state, tail, keysFromTerminal);
  } catch (const common::ProgramEnd& end) {
    outcome.exitCode = end.exitCode;
  }
  // Taken on both ways out, since the refusals are judged by their text as well as by the exit
  // code.
  outcome.transcript = outcome.console->Transcript();
  return outcome;
}

// The leading line end is the one EvaluateCommandLine writes before the usage text. The literal is
// broken before "bergabe" because b and e are hex digits and would otherwise join the \x9a.
const std::string kUsage =
    "\n"
    "Disassembler f\x81r MC6805 - Version 1.0\n"
    "Interaktive Anzeige von Code und Speicher, Linux-Portierung in C++20\n"
    "\n"
    "Aufruf: PEXO BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]]\n"
    "\n"
    "Wobei BINAERDATEI der Name einer Datei ist die den MC6805 Maschinencode\n"
    "enth\x84lt. ORG-ADRESSE ist die Adresse, an der das erste Byte der Datei in den\n"
    "Speicher geladen werden soll. START-ADRESSE gibt die Adresse an, an der die\n"
    "Disassemblierung beginnen soll. Die \x9a" "bergabe von ORG-ADRESSE und START-ADRESSE\n"
    "ist optional. Defaultm\x84\xe1ig ist ORG-ADRESSE sowie START-ADRESSE gleich $101.\n"
    "\n"
    "Zum Disassemblieren wird die Mnemonicdatei PEXO.MNE im selben Verzeichnis\n"
    "in dem auch PEXO.EXE steht benoetigt.\n"
    "\n";

// Blanks around the tail do not count, so three blanks act like an empty tail and " ? " like "?".
TEST(StartPexoTest, UsageTextForAnEmptyLineAndTheHelpWords) {
  for (const std::string tail : {"", "   ", "?", "/?", "-?", "-h", " ? "}) {
    const StartOutcome outcome = Start(tail);
    EXPECT_EQ(outcome.exitCode, 0) << tail;
    EXPECT_EQ(outcome.transcript, kUsage) << tail;
  }
}

// --symbols needs a file and a binary behind it; with one or both missing the long help appears,
// still with exit code 0.
TEST(StartPexoTest, HelpAndAnIncompleteSymbolsOptionAddTheFurtherOptionsCommandsAndKeys) {
  for (const std::string tail : {"--help", "--symbols", "--symbols DEMO.SYM", " --help "}) {
    const StartOutcome outcome = Start(tail);
    EXPECT_EQ(outcome.exitCode, 0) << tail;
    ASSERT_TRUE(outcome.transcript.starts_with(kUsage)) << tail;
    const std::string further = outcome.transcript.substr(kUsage.size());
    EXPECT_TRUE(further.starts_with(
        "PEXO --symbols DATEI BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]] liest eine\n"))
        << further;
    // The line ends on both sides make sure that a whole line is matched and not a part of one.
    for (const std::string_view line :
         {"\ns a6 1f, s \"TEXT\"   Bytes oder Text ab der Dumpadresse + 1 suchen, am Ende\n",
          "\nF8                  dem Operanden der ersten Zeile folgen, b kehrt zurueck\n",
          "\nHexadezimalzahlen auch mit $ oder 0x: PEXO ROM.BIN 0x1800, u $1a29, u 0x1a29.\n"}) {
      EXPECT_NE(further.find(line), std::string::npos) << line;
    }
  }
}

TEST(StartPexoTest, VersionLine) {
  const StartOutcome outcome = Start("--version");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.transcript, "PEXO 1.0\n");
}

// Only the lower-case -h asks for help. The empty scratch directory has no file of this name, so
// the start gets as far as the loader's message.
TEST(StartPexoTest, AnUpperCaseHIsTheNameOfABinary) {
  testing_support::ScratchDirectory scratch;
  const StartOutcome outcome = Start("-H");
  EXPECT_EQ(outcome.exitCode, 255);
  EXPECT_EQ(outcome.transcript, "\n\nIch konnte die Datei -H nicht finden! \n");
}

struct AddressCase {
  std::string tail;
  int org;
  int start;
};

// START does not follow ORG: with ORG 0 alone it stays at $101. Numbers without a prefix are
// decimal, so 256 gives $100.
TEST(StartPexoTest, OriginAndStartAddressFromTheWords) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("FILE.BIN", {0x81, 0x9d});
  testing_support::WriteBytes("MY FILE.BIN", {0x42});
  const std::vector<AddressCase> cases = {
      {"FILE.BIN", 0x101, 0x101},
      {"file.bin $0", 0, 0x101},
      {"FILE.BIN $200 33059", 0x200, 0x123},
      {"FILE.BIN 256", 0x100, 0x101},
      {"FILE.BIN 0 $FFFF", 0, 0x7FFF},
      {"FILE.BIN 0 -5 ignored words", 0, 0x7FFB},
      {"\"my file.bin\" 100", 100, 0x101},
      {"FILE.BIN 0x1800", 0x1800, 0x101},
      {"FILE.BIN 0x100 0x7ffe", 0x100, 0x7FFE},
  };
  for (const AddressCase& c : cases) {
    const StartOutcome outcome = Start(c.tail);
    ASSERT_EQ(outcome.exitCode, -1) << c.tail << "\n" << outcome.transcript;
    const PexoState& state = *outcome.state;
    EXPECT_EQ(state.org, c.org) << c.tail;
    EXPECT_EQ(state.unassembleAddress, c.start) << c.tail;
    EXPECT_EQ(state.dumpAddress, c.start) << c.tail;
    EXPECT_EQ(state.unassembleHome, c.start) << c.tail;
    EXPECT_EQ(state.dumpHome, c.start) << c.tail;
  }
}

// Two bytes at $7FFE fill the space exactly to its last address. The default height depends on the
// rows: 10 at 25 and at 43, but 27 at 50.
TEST(StartPexoTest, TheImageLandsAtTheOriginAndTheHeightFollowsTheRows) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("FILE.BIN", {0x81, 0x9d});
  const StartOutcome short_screen = Start("FILE.BIN $7FFE", 25);
  ASSERT_EQ(short_screen.exitCode, -1);
  EXPECT_EQ(common::ImageByte(short_screen.state->image, 0x7FFE), 0x81);
  EXPECT_EQ(common::ImageByte(short_screen.state->image, 0x7FFF), 0x9d);
  EXPECT_EQ(short_screen.state->image.fileLength, 2u);
  EXPECT_EQ(short_screen.state->unassembleHeight, 10);
  EXPECT_EQ(Start("FILE.BIN", 50).state->unassembleHeight, 27);
  EXPECT_EQ(Start("FILE.BIN", 43).state->unassembleHeight, 10);
}

// ORG is not reduced modulo $8000 as START is. The two bytes at -5 would take $FFFFFFFB and
// $FFFFFFFC, and 40000 is reported as $9C40.
TEST(StartPexoTest, AnOriginOutsideTheSpaceGetsTheOutOfRangeMessage) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("FILE.BIN", {0x81, 0x9d});
  const StartOutcome negative = Start("FILE.BIN -5");
  EXPECT_EQ(negative.exitCode, 255);
  EXPECT_NE(negative.transcript.find("$FFFFFFFB bis $FFFFFFFC zu laden."),
            std::string::npos)
      << negative.transcript;
  const StartOutcome beyond = Start("FILE.BIN $8000");  // four digits: -32768
  EXPECT_EQ(beyond.exitCode, 255);
  const StartOutcome far = Start("FILE.BIN 40000");
  EXPECT_EQ(far.exitCode, 255);
  EXPECT_NE(far.transcript.find("(Org=$9C40)"), std::string::npos) << far.transcript;
}

// One row too few and keys that come from no terminal lead to the same message and to exit code 1,
// not the 255 of a file that fails to load.
TEST(StartPexoTest, ASmallScreenOrKeysFromElsewhereAreRefused) {
  testing_support::ScratchDirectory scratch;
  testing_support::WriteBytes("FILE.BIN", {0x81});
  const StartOutcome outcome = Start("FILE.BIN", 24);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.transcript, Start("FILE.BIN", 25, false).transcript);
  EXPECT_EQ(outcome.transcript,
            "\nPEXO braucht ein Terminal (Ein- und Ausgabe) mit mindestens 80 x 25 Zeichen.\n");
}

}  // namespace
}  // namespace pexo
