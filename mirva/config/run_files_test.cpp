// The check of the run's files at the end of step 1: an output whose
// directory is missing, and an output that is an input or another output
// under any name, are line errors at the line that named the output.
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/config/config_test_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirva {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kSmallImage(256, 0x9D);

// The message's rows on the 80-column console, which moves to the next row
// after the 80th column.
std::string Rows(const std::string& message) {
  std::string rows;
  for (std::size_t i = 0; i < message.size(); i += common::kConsoleColumns) {
    if (i > 0) rows += '\n';
    rows += message.substr(i, common::kConsoleColumns);
  }
  return rows;
}

std::string LineErrorText(int line, const std::string& message, const std::string& path = "T.CFG") {
  return "\nFehler in Zeile " + std::to_string(line) + " der Konfigurationsdatei \"" + path +
         "\":\n" + Rows(message) + "\n";
}

std::string MissingDirectory(const std::string& name) {
  return "Das Verzeichnis der Datei " + name + " ist nicht vorhanden oder nicht beschreibbar.";
}

std::string SameAsInput(const std::string& output, const std::string& input) {
  return "Die Ausgabedatei " + output + " ist dieselbe Datei wie die Eingabedatei " + input + "!";
}

struct FilesCase {
  std::string config;  // after "InputFile = T.BIN" on line 1
  int line;
  std::string message;
};

TEST(CheckRunFiles, OutputsThatCannotBeWrittenOrWouldOverwriteAnInput) {
  const std::vector<FilesCase> cases = {
      {"OutputFile = nodir/t.out", 2, MissingDirectory("NODIR/T.OUT")},
      {"OutputFile = T.BIN/T.OUT", 2, MissingDirectory("T.BIN/T.OUT")},  // a file, no directory
      {"OutputFile = t.bin", 2, SameAsInput("T.BIN", "T.BIN")},
      {"OutputFile = ./T.Cfg", 2, SameAsInput("./T.CFG", "T.CFG")},
      {"OutputFile = sub/../t.bin", 2, SameAsInput("SUB/../T.BIN", "T.BIN")},
      {"OutputFile = hard.out", 2, SameAsInput("HARD.OUT", "T.BIN")},
      {"MnemonicFile = m.mne\nOutputFile = soft.out", 3, SameAsInput("SOFT.OUT", "M.MNE")},
      // The output is checked at its own line, after the input named below it.
      {"OutputFile = t2.bin\nInputFile = t2.bin", 2, SameAsInput("T2.BIN", "T2.BIN")},
      // The first line of an output that a later line replaces is not checked.
      {"OutputFile = nodir/t.out\nOutputFile = t.bin", 3, SameAsInput("T.BIN", "T.BIN")},
      {"OutputFile = \"\"", 2, "Beim Switch \"outputfile\" wird als Parameter ein Dateiname erwartet!"},
      {"Debug on\nOutputFile = mirva.sta", 3,
       "Die Ausgabedatei MIRVA.STA ist dieselbe Datei wie die Ausgabedatei MIRVA.STA!"},
      {"Symbols on\nSymbolFile = t.sym\nSymbolOutput = ./t.sym", 4, SameAsInput("./T.SYM", "T.SYM")},
      {"CallGraph = hard.out", 2, SameAsInput("HARD.OUT", "T.BIN")},
      {"HtmlOutput = t.htm\nOutputFile = T.HTM", 3,
       "Die Ausgabedatei T.HTM ist dieselbe Datei wie die Ausgabedatei T.HTM!"},
  };
  for (const FilesCase& c : cases) {
    SCOPED_TRACE(c.config);
    ConfigFixture fixture(50);
    fixture.WriteImage("T.BIN", kSmallImage);
    fixture.WriteImage("T2.BIN", kSmallImage);
    fs::create_directory(fixture.dir() / "SUB");
    fs::create_hard_link(fixture.dir() / "T.BIN", fixture.dir() / "HARD.OUT");
    fs::copy_file(testing_support::BinaryDir() / "MIRVA.MNE", fixture.dir() / "M.MNE");
    fs::create_symlink("M.MNE", fixture.dir() / "SOFT.OUT");
    fixture.WriteLines("T.SYM", "start = $0010\n");
    EXPECT_EQ(fixture.Read("InputFile = T.BIN\n" + c.config + "\n"), 9);
    EXPECT_EQ(fixture.Transcript(), LineErrorText(c.line, c.message));
  }
}

TEST(CheckRunFiles, WritableDirectoriesDevicesAndALaterLineThatMendsTheName) {
  for (const std::string config :
       {"OutputFile = sub/t.out", "OutputFile = /dev/null", "OutputFile = t.bin\nOutputFile = t.out",
        "Debug on\nDebug off\nOutputFile = mirva.sta"}) {
    SCOPED_TRACE(config);
    ConfigFixture fixture(50);
    fixture.WriteImage("T.BIN", kSmallImage);
    fs::create_directory(fixture.dir() / "SUB");
    EXPECT_EQ(fixture.Read("InputFile = T.BIN\n" + config + "\n"), kReturned);
    EXPECT_EQ(fixture.Transcript(), "");
  }
}

// The debug listing is only written in debug mode, where it must not replace
// the configuration; its line is the one that asks for the debug mode.
TEST(CheckRunFiles, TheDebugListingIsAnOutputInDebugModeOnly) {
  ConfigFixture debug(50);
  debug.WriteImage("T.BIN", kSmallImage);
  debug.WriteLines("MIRVA.STA", "InputFile = T.BIN\nBreakpoint = $10\nJmpAddr = 0\n");
  EXPECT_EQ(debug.Run("mirva.sta"), 9);
  EXPECT_EQ(debug.Transcript(),
            LineErrorText(2, SameAsInput("MIRVA.STA", "MIRVA.STA"), "mirva.sta"));

  // After a contradiction, the status is not offered where it would replace
  // the configuration; elsewhere it is.
  struct RecordingHooks : analysis_test::CountingDebugSession {
    void OfferStatusDump(MirvaState&, std::string_view, bool) override { ++offers; }
    int offers = 0;
  } hooks;
  for (const std::string config : {"MIRVA.STA", "T.CFG"}) {
    SCOPED_TRACE(config);
    ConfigFixture contradiction;
    contradiction.SetDebug(&hooks);
    contradiction.WriteImage("T.BIN", kSmallImage);
    contradiction.WriteLines(config, "InputFile = T.BIN\nOrg 5\n");
    EXPECT_EQ(contradiction.Run(config), 5);
  }
  EXPECT_EQ(hooks.offers, 1);

  ConfigFixture plain(50);
  plain.WriteImage("T.BIN", kSmallImage);
  plain.WriteLines("MIRVA.STA", "InputFile = T.BIN\nJmpAddr = 0\n");
  EXPECT_EQ(plain.Run("mirva.sta"), kReturned);
}

}  // namespace
}  // namespace mirva
