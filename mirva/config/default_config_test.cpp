// The default configuration file: its dialogue, its text byte for byte, the
// write and open failures, and reading the generated file back.
#include "mirva/config/default_config.h"

#include "mirva/analysis/attributes.h"
#include "mirva/config/config_test_fixture.h"
#include "mirva/config/default_config_template.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace mirva {
namespace {

// The lines of the default file that depend on the configuration's name, by
// their index; every other line is the template's as it stands.
constexpr std::size_t kTitleLine = 1;
// DefaultConfigLines inserts this line itself, so from here on an index is one higher than the
// line's place in the template.
constexpr std::size_t kUnderline = 2;
constexpr std::size_t kInputFileLine = 40;
constexpr std::size_t kOutputFileLine = 42;
constexpr std::size_t kEndLine = 109;
constexpr std::size_t kFileLines = 110;

// The last line gets its CR LF too, so the expected file ends with a line break.
std::string WithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One line end in front is enough here, because the console is still at column 1 when the question
// comes.
std::string Offer(const std::string& path) {
  return "\nDie Konfigurationsdatei \"" + path +
         "\" ist nicht vorhanden!\n"
         "Soll eine Default-Konfigurationsdatei angelegt werden? [J/N] ";
}

const std::string kEditHint =
    "\nDie Konfigurationsdateien kann jetzt mit Hilfe eines einfachen ASCII-\n"
    "Texteditors (z.B. EDIT.COM unter DOS oder NOTEPAD.EXE unter Windows)\n"
    "an eigene Beduerfnisse angepasst werden.\n";

const std::string kRetryQuestion =
    "\nBitte J eingeben f\201r einen neuen Versuch oder mit ESC abbrechen: ";

TEST(DefaultConfig, WritesTheLinesOfTheTemplateWithTheirPlaceholdersFilledIn) {
  ConfigFixture fixture;
  fixture.console().QueueText("j");
  // Answer 0 is the exit code of the run that created the file; a run that gets through the
  // configuration answers kReturned instead.
  EXPECT_EQ(fixture.Run("MIRVA.CFG"), 0);
  EXPECT_EQ(fixture.Transcript(),
            Offer("MIRVA.CFG") +
                "Ja\nIch lege die Konfigurationsdatei \"MIRVA.CFG\" an..fertig!\n" + kEditHint);
  const std::vector<std::string> lines = DefaultConfigLines("MIRVA.CFG", "MIRVA.EXE");
  ASSERT_EQ(lines.size(), kFileLines);
  // This compares the file with the generator's own lines and so proves the writing alone. The
  // literal texts below check what the generator produced.
  EXPECT_EQ(testing_support::ReadFile(fixture.dir() / "MIRVA.CFG"), WithCrLf(lines));
  EXPECT_EQ(lines[kTitleLine], "' Konfigurationsdatei MIRVA.CFG fuer MIRVA.EXE");
  EXPECT_EQ(lines[kUnderline], "' ============================================");
  EXPECT_EQ(lines[kInputFileLine], "InputFile = \"MIRVA.BIN\"     'die zu diassemblierende Datei");
  EXPECT_EQ(lines[kOutputFileLine], "OutputFile = \"MIRVA.OUT\"    'Ausgabedatei (default: MIRVA.OUT)");
  EXPECT_EQ(lines[kEndLine], "' *** ENDE VON MIRVA.CFG ***");
  // Every other line is a template line without a placeholder.
  const auto templateLines = DefaultConfigTemplate();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == kTitleLine || i == kUnderline || i == kInputFileLine || i == kOutputFileLine ||
        i == kEndLine) {
      continue;
    }
    // A percent sign left over would mean a placeholder or a position marker that was not
    // replaced, and a ^ a quote that was not.
    EXPECT_EQ(lines[i].find('%'), std::string::npos) << i;
    EXPECT_EQ(lines[i].find('^'), std::string::npos) << i;
  }
  // The marker must close the template, while the file count of 110 above shows that it is not
  // written.
  EXPECT_EQ(templateLines.back(), kTemplateEnd);
}

TEST(DefaultConfig, ProjectNameComesFromTheConfigurationName) {
  struct Case {
    std::string argument;
    std::string file;
    std::string inputLine;
    std::string outputLine;
    std::string title;
  };
  // The cases cover a lower-case argument, a name without an extension, one cut to eight
  // characters and one of exactly eight. The remark must stay in column 29: NEU.BIN has 7
  // characters and is followed by 7 blanks after the quote, LANGERNA.BIN has 12 and is followed by
  // 2.
  const std::vector<Case> cases = {
      {"neu.cfg", "NEU.CFG", "InputFile = \"NEU.BIN\"       'die zu diassemblierende Datei",
       "OutputFile = \"NEU.OUT\"      'Ausgabedatei (default: MIRVA.OUT)",
       "' Konfigurationsdatei NEU.CFG fuer MIRVA.EXE"},
      {"TEST", "TEST", "InputFile = \"TEST.BIN\"      'die zu diassemblierende Datei",
       "OutputFile = \"TEST.OUT\"     'Ausgabedatei (default: MIRVA.OUT)",
       "' Konfigurationsdatei TEST fuer MIRVA.EXE"},
      {"langername.cfg", "LANGERNAME.CFG",
       "InputFile = \"LANGERNA.BIN\"  'die zu diassemblierende Datei",
       "OutputFile = \"LANGERNA.OUT\" 'Ausgabedatei (default: MIRVA.OUT)",
       "' Konfigurationsdatei LANGERNAME.CFG fuer MIRVA.EXE"},
      {"PROJEKT1.CFG", "PROJEKT1.CFG",
       "InputFile = \"PROJEKT1.BIN\"  'die zu diassemblierende Datei",
       "OutputFile = \"PROJEKT1.OUT\" 'Ausgabedatei (default: MIRVA.OUT)",
       "' Konfigurationsdatei PROJEKT1.CFG fuer MIRVA.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ConfigFixture fixture;
    fixture.console().QueueText("J");
    EXPECT_EQ(fixture.Run(c.argument), 0);
    EXPECT_EQ(fixture.Transcript(), Offer(c.file) + "Ja\nIch lege die Konfigurationsdatei \"" +
                                        c.file + "\" an..fertig!\n" + kEditHint);
    // The lines that name the project differ from those of MIRVA.CFG, the
    // others are the same.
    std::vector<std::string> expected = DefaultConfigLines("MIRVA.CFG", "MIRVA.EXE");
    expected[kTitleLine] = c.title;
    // The underline follows the length of the title without its leading "' ", so it has to be
    // computed anew for each name.
    expected[kUnderline] = "' " + std::string(c.title.size() - 2, '=');
    expected[kInputFileLine] = c.inputLine;
    expected[kOutputFileLine] = c.outputLine;
    expected[kEndLine] = "' *** ENDE VON " + c.file + " ***";
    EXPECT_EQ(testing_support::ReadFile(fixture.dir() / c.file), WithCrLf(expected));
  }
}

TEST(DefaultConfig, ShowsTheSymbolCommandsCommentedOut) {
  const std::vector<std::string> lines = DefaultConfigLines("MIRVA.CFG", "MIRVA.EXE");
  // The end is exclusive: indexes 78 to 82, five lines. Adding or removing a template line further
  // up shifts these numbers and the constants at the top.
  const std::vector<std::string> commands(lines.begin() + 78, lines.begin() + 83);
  const std::vector<std::string> expected = {
      "'Symbols on                  'Symbole in Operanden, Tabellen und Labels",
      "'Label $0200, Start          'Adresse $0200 das Symbol Start geben",
      "'Comment $0203, \"Kommentar\"  'Kommentar unter der Zeile mit Adresse $0203",
      "'SymbolFile = \"MONITOR.SYM\"  'Symbole aus einer Datei lesen",
      "'SymbolOutput = \"SYMBOLE.SYM\" 'die Symbole des Listings schreiben",
  };
  EXPECT_EQ(commands, expected);
}

TEST(DefaultConfig, ShowsAddressMaskBeforeInputFileAndNoWarnCommentedOut) {
  const std::vector<std::string> lines = DefaultConfigLines("MIRVA.CFG", "MIRVA.EXE");
  // Index 39, directly before the input file line; written relative to it so that both move
  // together.
  EXPECT_EQ(lines[kInputFileLine - 1],
            "'AddressMask = $1fff        'nur diese Adressbits dekodiert die CPU (def.: alle)");
  EXPECT_EQ(lines[88], "'NoWarn IndexedData, $1c00-$1cff 'Zugriffe ueber X dort nur zaehlen");
}

TEST(DefaultConfig, ShowsTheSideFilesCommentedOut) {
  const std::vector<std::string> lines = DefaultConfigLines("MIRVA.CFG", "MIRVA.EXE");
  // Indexes 93 and 94, again with an exclusive end.
  const std::vector<std::string> commands(lines.begin() + 93, lines.begin() + 95);
  const std::vector<std::string> expected = {
      "'CallGraph = \"AUFRUFE.DOT\"   'den Aufrufgraphen der Routinen schreiben",
      "'HtmlOutput = \"LISTING.HTM\"  'das Listing als verlinkte HTML-Seite schreiben",
  };
  EXPECT_EQ(commands, expected);
}

TEST(DefaultConfig, PlaceholdersInTheFileNameNeitherLoopNorShiftTheColumn) {
  // The project name is itself "%NAME%" here, so replacing the placeholder yields the same text
  // again. A replacement that searched its own output would not come to an end.
  std::vector<std::string> lines = DefaultConfigLines("%NAME%.CFG", "mirva.exe");
  ASSERT_EQ(lines.size(), kFileLines);
  EXPECT_EQ(lines[kTitleLine], "' Konfigurationsdatei %NAME%.CFG fuer MIRVA.EXE");
  // The name is filled in before the column is worked out: 13 characters up to the quote, 10 for
  // the file name and the closing quote make 24, so 4 blanks lead to column 29.
  EXPECT_EQ(lines[kInputFileLine], "InputFile = \"%NAME%.BIN\"    'die zu diassemblierende Datei");
}

TEST(DefaultConfig, CreationQuestionTakesJNAndEscOnly) {
  struct Case {
    std::string keys;
    std::string answer;
    int beeps;
  };
  // Beeps counts the wrong keys within the text: in "xN" the x costs one, while ESC and the end of
  // input cost none.
  const std::vector<Case> cases = {
      {"n", "Nein!\n", 0},
      {"xN", "Nein!\n", 1},
      {"\x1b", "**BREAK**\n", 0},
      {"", "**BREAK**\n", 0},  // no more input reads as ESC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ConfigFixture fixture;
    // F1 comes first in every case, to show that a special key is refused like a wrong letter and
    // does not end the question.
    fixture.console().QueueKeys({common::SpecialKey(common::kScanF1)});
    fixture.console().QueueText(c.keys);
    EXPECT_EQ(fixture.Run("X.CFG"), 0);
    EXPECT_EQ(fixture.Transcript(), Offer("X.CFG") + c.answer);
    // The one added is the beep for F1.
    EXPECT_EQ(fixture.console().BeepCount(), c.beeps + 1);
    EXPECT_FALSE(std::filesystem::exists(fixture.dir() / "X.CFG"));
  }
}

// Two line ends stand in front. At the first failure they close the open "an.." line and add a
// blank one; after a retry the line is already closed, and the second comes from the extra line
// end WriteDefaultConfig sends before it tries again.
std::string WriteFailure(const std::string& path) {
  return "\n\nFehler beim Schreiben der Konfigurationsdatei \"" + path +
         "\":\n"
         "Entweder ist der Datentr\204ger voll, das Read-Only-Attribut der Datei gesetzt,\n"
         "der Name der Datei gleich dem eines Verzeichnisnamens, oder die Datei wird\n"
         "gerade von einem anderen Programm benutzt.\n";
}

TEST(DefaultConfig, AltKeysAreNoAnswerToTheQuestionsAndGiveNoBeep) {
  ConfigFixture fixture;
  // AskYesNo beeps at each key it gets that is no answer, so a count of 0 shows that the Alt keys
  // do not reach it at all.
  fixture.console().QueueKeys({common::AltKey('j'), common::AltKey(common::kKeyReturn)});
  fixture.console().QueueText("n");
  EXPECT_EQ(fixture.Run("X.CFG"), 0);
  EXPECT_EQ(fixture.Transcript(), Offer("X.CFG") + "Nein!\n");
  EXPECT_EQ(fixture.console().BeepCount(), 0);

  // The same for the retry question, which needs a failed write first: j accepts the offer, Alt+J
  // must not count as a retry, and ESC gives up.
  ConfigFixture retry;
  retry.console().QueueText("j");
  retry.console().QueueKeys({common::AltKey('j')});
  retry.console().QueueText("\x1b");
  // The directory "fehlt" does not exist in the fixture's directory, so the file counts as missing
  // and then cannot be created either.
  EXPECT_EQ(retry.Run("fehlt/x.cfg"), 9);
  const std::string failure = WriteFailure("FEHLT/X.CFG");
  EXPECT_EQ(retry.Transcript(), Offer("FEHLT/X.CFG") +
                                    "Ja\nIch lege die Konfigurationsdatei \"FEHLT/X.CFG\" an.." +
                                    failure + kRetryQuestion + "**BREAK**\n");
  EXPECT_EQ(retry.console().BeepCount(), 1);  // the retry question's one beep
}

TEST(DefaultConfig, WriteFailureAsksForARetryAndEscEndsWithNine) {
  ConfigFixture fixture;
  // The first j accepts the offer, n is no answer to the retry question and leaves no trace in the
  // transcript, the second j tries again, and ESC ends the run.
  fixture.console().QueueText("jnj\x1b");
  EXPECT_EQ(fixture.Run("fehlt/x.cfg"), 9);
  const std::string failure = WriteFailure("FEHLT/X.CFG");
  EXPECT_EQ(fixture.Transcript(),
            Offer("FEHLT/X.CFG") + "Ja\nIch lege die Konfigurationsdatei \"FEHLT/X.CFG\" an.." +
                failure + kRetryQuestion + "J\n" + failure + kRetryQuestion + "**BREAK**\n");
  // One beep per key asked for at the retry question: n, j, and ESC.
  EXPECT_EQ(fixture.console().BeepCount(), 3);
}

TEST(DefaultConfig, ADirectoryOfTheNameIsNamedSoAndNothingIsOffered) {
  ConfigFixture fixture;
  std::filesystem::create_directory(fixture.dir() / "T.CFG");
  // This j would accept an offer if one were made; the transcript below shows that none was.
  fixture.console().QueueText("j");
  EXPECT_EQ(fixture.Run("t.cfg"), 9);
  EXPECT_EQ(fixture.Transcript(), "\nDie Konfigurationsdatei \"T.CFG\" ist ein Verzeichnis!\n");
  EXPECT_TRUE(std::filesystem::is_directory(fixture.dir() / "T.CFG"));
}

TEST(DefaultConfig, OpenFailureAsksForARetry) {
  ConfigFixture fixture;
  fixture.WriteLines("T.CFG", "InputFile = T.BIN\n");
  std::filesystem::permissions(fixture.dir() / "T.CFG", std::filesystem::perms::none);
  // Some users, such as root, can read a file without any permission bits. The open failure cannot
  // be produced then, so the test is skipped instead of failing.
  if (std::FILE* readable = std::fopen((fixture.dir() / "T.CFG").c_str(), "rb")) {
    std::fclose(readable);
    GTEST_SKIP() << "file permissions do not apply to this user";
  }
  // A single line end in front, unlike the write failure: nothing is open on the console before
  // the first report, and OpenConfigFile sends no extra line end before it tries again.
  const std::string failure = "\nIch konnte die Konfigurationsdatei \"T.CFG\" nicht \224ffnen!\n";
  fixture.console().QueueText("nj\x1b");
  EXPECT_EQ(fixture.Run("t.cfg"), 9);
  EXPECT_EQ(fixture.Transcript(),
            failure + kRetryQuestion + "J\n" + failure + kRetryQuestion + "**BREAK**\n");
}

TEST(DefaultConfig, GeneratedFileReadsBackWithItsSettings) {
  ConfigFixture fixture;
  fixture.console().QueueText("j");
  // The first run creates the file and ends. An assertion stops the test here, since everything
  // below needs that file.
  ASSERT_EQ(fixture.Run("P.CFG"), 0);
  // 0x2000 bytes fill the addresses 0 to 0x1fff, which agrees with the maxAddr expected below.
  fixture.WriteImage("P.BIN", std::vector<std::uint8_t>(0x2000, 0));
  // The default file names MIRVA.MNE as its mnemonic file, so the second run needs it beside the
  // configuration.
  std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE",
                             fixture.dir() / "MIRVA.MNE");
  EXPECT_EQ(fixture.Run("P.CFG"), kReturned);
  const MirvaState& state = fixture.state();
  // Flags read from the file hold -1 when switched on and 0 when off.
  EXPECT_EQ(state.settings.readWrite.Value(), -1);
  EXPECT_EQ(state.settings.markLabels.Value(), -1);
  EXPECT_EQ(state.settings.species.Value(), 0);
  EXPECT_EQ(state.settings.listing, ListingKind::Normal);
  EXPECT_EQ(state.settings.maxAddr, 0x1fff);
  EXPECT_EQ(state.settings.org, 0);
  EXPECT_EQ(state.settings.inputFile, "P.BIN");
  EXPECT_EQ(state.settings.mnemonicFile, "MIRVA.MNE");
  EXPECT_EQ(state.settings.outputFile, "P.OUT");
  EXPECT_EQ(state.image.fileLength, 0x2000u);
  // The default file excludes the first 256 addresses and leaves the rest without attributes. The
  // assertion stops at the first wrong address instead of reporting up to 8192 of them.
  for (int address = 0; address <= 0x1fff; ++address) {
    ASSERT_EQ(state.attributes[address], address <= 0xff ? EXCLUDE : 0) << address;
  }
  EXPECT_EQ(state.addressTop, -1);
}

TEST(DefaultConfig, EveryExampleCommandReadsWithoutAnError) {
  std::vector<std::string> lines = DefaultConfigLines("P.CFG", "MIRVA.EXE");
  std::vector<std::size_t> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A command commented out has its word right behind the apostrophe, while explaining text has
    // a blank there. New template lines must keep to this, or they are taken for commands.
    if (lines[i].size() > 1 && lines[i][0] == '\'' && lines[i][1] != ' ') examples.push_back(i);
  }
  // Guards the loop below against passing because the search found too little; the number changes
  // with each example added to the template.
  ASSERT_EQ(examples.size(), 24u);
  for (std::size_t example : examples) {
    SCOPED_TRACE(lines[example]);
    // A fresh copy each time, so one example is active per run and a failure belongs to the line
    // in the trace.
    std::vector<std::string> edited = lines;
    edited[example].erase(0, 1);
    ConfigFixture fixture(50);
    testing_support::WriteFile(fixture.dir() / "P.CFG", WithCrLf(edited));
    fixture.WriteImage("P.BIN", std::vector<std::uint8_t>(0x2000, 0));
    std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE",
                               fixture.dir() / "MIRVA.MNE");
    EXPECT_EQ(fixture.Run("P.CFG"), kReturned);
    // An empty transcript means that neither an error nor a question was printed.
    EXPECT_EQ(fixture.Transcript(), "");
  }
}

}  // namespace
}  // namespace mirva
