// The command line and the help text.
#include "mirva/config/command_line.h"

#include "common/host/program_end.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirva {
namespace {

namespace fs = std::filesystem;

// The directory of this test program, as ProgramDirectory gives it from elsewhere.
std::string OwnDirectory() { return fs::canonical("/proc/self/exe").parent_path().string() + "/"; }

// Checks which path comes out of a command tail and which tails show the help instead. A table of
// named cases covers tails that are paths, and separate tests cover the empty tail and the help
// requests. Console output is compared through a virtual console's transcript.
struct CommandLineCase {
  const char* name;
  std::string tail;
  std::string path;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class EvaluateCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(EvaluateCommandLineTest, GivesTheConfigurationPath) {
  auto console = common::VirtualConsole::Create();
  EXPECT_EQ(EvaluateCommandLine(*console, GetParam().tail), GetParam().path);
  // Nothing may be printed for a path, which proves that the help was not shown.
  EXPECT_EQ(console->Transcript(), "");
}

// The near misses matter here: "-?", "-H" and "--help x" resemble help requests but are paths. The
// last case checks upper-casing beyond ASCII, with code page 437 bytes such as \x84 becoming \x8e.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateCommandLineTest,
    ::testing::Values(CommandLineCase{"LowerCaseName", "test.cfg", "TEST.CFG"},
                      CommandLineCase{"BlanksAroundAndDosPath", "   c:\\x\\y.cfg  ", "C:\\X\\Y.CFG"},
                      CommandLineCase{"QuestionMarkWithOtherPrefix", "-?", "-?"},
                      CommandLineCase{"QuestionMarkInAName", "a?", "A?"},
                      CommandLineCase{"OptionsAreCaseSensitive", "-H", "-H"},
                      CommandLineCase{"HelpOptionWithAWordAfterIt", "--help x", "--HELP X"},
                      CommandLineCase{"TwoWordsAreOnePath", "a.cfg b.cfg", "A.CFG B.CFG"},
                      CommandLineCase{"Cp437SmallLetters", "m\x84\x94\x81\x82\xa4\x86\x87.cfg",
                                      "M\x8e\x99\x9a\x90\xa5\x8f\x80.CFG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluateCommandLine, NoArgumentIsMirvaCfgInTheProgramsDirectory) {
  auto console = common::VirtualConsole::Create();
  testing_support::ScratchDirectory scratch;
  EXPECT_EQ(EvaluateCommandLine(*console, ""), OwnDirectory() + "MIRVA.CFG");
  EXPECT_EQ(EvaluateCommandLine(*console, "   "), OwnDirectory() + "MIRVA.CFG");
  // Once the program's own directory is the current one, the directory part is empty and the bare
  // file name remains. The change affects the whole process.
  fs::current_path(OwnDirectory());
  EXPECT_EQ(EvaluateCommandLine(*console, ""), "MIRVA.CFG");
}

// A full second copy of the text, so a change of wording in ShowHelp has to be repeated here.
const char* const kHelp =
    "MIRVA (\"Intelligenter Disassembler fuer eine 6805'er CPU\") dient dazu ein\n"
    "Maschinenspracheprogramm, das fuer eine 6805'er CPU geschrieben wurde,\n"
    "vollstaendig zu disassemblieren. Im guenstigsten Fall wird MIRVA gestartet\n"
    "und erstellt ausgehend von einigen Startadressen selbststaendig ein\n"
    "disassembliertes Listing des Maschinenspracheprogramms inklusive\n"
    "Speicherbelegungsplan (\"cross reference list\").\n"
    "\n"
    "Aufruf: MIRVA [KONFIGURATIONSDATEI]\n"
    "\n"
    "Wobei KONFIGURATIONSDATEI der Pfad und Name der vom Disassembler zu benutzenden\n"
    "Konfigurationsdatei ist. Defaultmaessig wird die Konfigurationsdatei MIRVA.CFG\n"
    "verwendet. Wenn der Name einer nicht existierenden Konfigurationsdatei ueber-\n"
    "geben wird, kann vom Disassembler eine neue Datei angelegt werden.\n"
    "\n";

TEST(EvaluateCommandLine, QuestionMarksAndHelpOptionsShowTheHelpAndEndWithZero) {
  // Two tails have blanks around them, since trimming comes before the comparison.
  for (const char* tail : {"?", "/?", "  ?  ", "--help", " -h "}) {
    auto console = common::VirtualConsole::Create();
      try {
      EvaluateCommandLine(*console, tail);
      // Reached just when no exception was thrown; without it, a missing program end would go
      // unnoticed here.
      ADD_FAILURE() << "no program end for " << tail;
    } catch (const common::ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(console->Transcript(), kHelp) << tail;
  }
}

}  // namespace
}  // namespace mirva
