// The default configuration file: its dialogue, its text byte for byte, the
// write and open failures, and reading the generated file back.
#include "mirva/config/default_config.h"

#include "mirva/analysis/attributes.h"
#include "mirva/config/config_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace mirva {
namespace {

// The default file for MIRVA.CFG, line by line.
const std::vector<std::string> kMirvaCfg = {
    "",
    "' Konfigurationsdatei MIRVA.CFG fuer MIRVA.EXE",
    "' ============================================",
    "",
    "' Um ein Maschinenspracheprogramm mit Hilfe von MIRVA.EXE disassemblieren zu",
    "' koennen, muss in dieser Datei festgelegt werden, wie die zu disassemblie-",
    "' rende Datei heisst, welche Anfangsadressen verwendet werden, welcher",
    "' Adressbereich von der Analyse ausgeschlossen wird und wo Datentabellen im",
    "' Speicher stehen.",
    "",
    "' Die kleinste denkbare Konfigurationsdatei besteht aus dem Befehl InputFile",
    "' und einem Kommando, mit dem wenigstens eine Startadresse uebergeben wird",
    "' (z.B. mit JmpAddr, JsrAddr oder InterruptTable).",
    "",
    "' Jede Zeile in dieser Datei vor der ein Hochkomma (') oder Semikolon (;)",
    "' steht wird vom Disassembler ignoriert.",
    "",
    "' Eine genauere Beschreibung der verschiedenen Optionen die in dieser",
    "' Konfigurationsdatei benutzt werden koennen, befindet sich im Manual zum",
    "' Disassembler (MIRVA.MAN).",
    "",
    "' --------------------------------------------------------------------------",
    "",
    "' Mit den folgenden Optionen wird das Format der Ausgabedatei angepasst. Das",
    "' Erstellen einer Read/Write-Sektion kann bei grossen Projekten (je nach",
    "' Geschwindigkeit des Rechners) sehr zeitaufwendig sein und sollte deshalb",
    "' erst beim letzten Disassembleraufruf aktiviert werden.",
    "",
    "ReadWrite on     'Read/Write-Sektion erstellen (teilweise sehr zeitaufwendig)",
    "MarkLabels on    'Sprungziele durch Doppelpunkt (:) markieren",
    "Species off      'im Header von Subroutinen die Art des Aufrufs ausgeben",
    "Listing=normal   'Ausgabeformat: normal oder asm",
    "",
    "' Die folgenden Befehle legen fest, wie gross der maximale Adressraum der",
    "' CPU ist, ab welche Adresse die zu disassemblierende Datei in den Speicher",
    "' gelesen wird und wie diese heisst. Die Reihenfolge der Befehle ist wichtig.",
    "",
    "MaxAddr = $1fff             'maximaler Adressraum der CPU (default: $1fff)",
    "Org = $0                    'Adresse an die InputFile gelesen wird (def.: $0)",
    "InputFile = \"MIRVA.BIN\"     'die zu diassemblierende Datei",
    "MnemonicFile = \"MIRVA.MNE\"  'die verwendete Mnemonicdatei (default: MIRVA.MNE)",
    "OutputFile = \"MIRVA.OUT\"    'Ausgabedatei (default: MIRVA.OUT)",
    "Exclude = $0-$ff            'Bereich der von der Analyse ausgeschlossen wird",
    "",
    "' Mit den folgenden Befehlen werden dem Disassembler Startadressen",
    "' uebergeben:",
    "",
    "'InterruptTable = $1ff2-$1fff, \"Interrupttabelle\"",
    "'JsrAddr = $1c7a, \"Startadresse einer Subroutine\"",
    "'JmpAddr = $0200, \"Startadresse eines Sprungziels\"",
    "'JsrTable = $1df6-$1e9f, \"Sprungtabelle mit Startadressen von Subroutinen\"",
    "'JmpTable = $1df6-$1e9f, \"Sprungtabelle mit Startadressen von Sprungzielen\"",
    "",
    "' Die folgenden Befehle dienen zum Markieren von Datentabellen. Diese",
    "' Kommandos dienen dazu, dass der Disassembler die Tabellen erkennt und in",
    "' einem passenden Format im Ausgabelisting darstellt:",
    "",
    "'ByteTable = $1de1-$1ded, \"Tabelle mit Datenbytes\"",
    "'WordTable = $1dd7-$1de0, \"Tabelle mit Datenwords\"",
    "'Bytes = $1de1-$1ded, \"Tabelle mit einzeln zu kommentierenden Datenbytes\"",
    "'Words = $1dd7-$1de0, \"Tabelle mit einzeln zu kommentierenden Datenwords\"",
    "'String = $1d76-$1dd6, \"ASCII-String\"",
    "'Code = $bd-$bf, \"Adressbereich der disassembliert ausgegeben wird\"",
    "",
    "' Mit dem Befehl Name kann Routinen, Tabellen oder Speicheradressen auf",
    "' einfache Art eine Bezeichnung gegeben werden. Diese Bezeichnung erscheint",
    "' aber nur im Listing wenn die Anfangsadressen von Daten, Tabellen, Sprung-",
    "' zielen oder Subroutinen bezeichnet werden. Eine Ausnahme machen hierbei",
    "' Bereiche, die vom Disassembler als \"unexplored\" erkannt wurden.",
    "",
    "'Name $0, \"Adresse $0 eine Bezeichnung geben\"",
    "",
    "' Die folgenden Pseudo-Befehle starten den Disassembler im sogenannten",
    "' Debugmodus, in dem der Programmfluss waehrend der Analyse des Programms",
    "' am Bildschirm verfolgt werden kann. Der Debugmodus richtet sich an",
    "' erfahrene Benutzer, die etwas ueber den Aufbau der internen Datenstrukturen",
    "' und die Arbeitsweise des Disassemblers erfahren moechten.",
    "",
    "'Debug on         'Debugmodus aktivieren",
    "'Breakpoint $101  'sobald Adresse $101 analysiert wird, Debugmodus aktivieren",
    "",
    "'Exit             'das Lesen dieser Konfigurationsdatei vorzeitig beenden",
    "",
    "' --------------------------------------------------------------------------",
    "",
    "' *** ENDE VON MIRVA.CFG ***",
};

std::string WithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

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

TEST(DefaultConfig, WritesTheDocumentedFileByteForByte) {
  ConfigFixture fixture;
  fixture.console().QueueText("j");
  EXPECT_EQ(fixture.Run("MIRVA.CFG"), 0);
  EXPECT_EQ(fixture.Transcript(),
            Offer("MIRVA.CFG") +
                "Ja\nIch lege die Konfigurationsdatei \"MIRVA.CFG\" an..fertig!\n" + kEditHint);
  ASSERT_EQ(kMirvaCfg.size(), 86u);
  EXPECT_EQ(testing_support::ReadFile(fixture.dir() / "MIRVA.CFG"), WithCrLf(kMirvaCfg));
}

TEST(DefaultConfig, ProjectNameComesFromTheConfigurationName) {
  struct Case {
    std::string argument;
    std::string file;
    std::string inputLine;
    std::string outputLine;
    std::string title;
  };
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
    std::vector<std::string> expected = kMirvaCfg;
    expected[1] = c.title;
    expected[2] = "' " + std::string(c.title.size() - 2, '=');
    expected[39] = c.inputLine;
    expected[41] = c.outputLine;
    expected[85] = "' *** ENDE VON " + c.file + " ***";
    EXPECT_EQ(testing_support::ReadFile(fixture.dir() / c.file), WithCrLf(expected));
  }
}

TEST(DefaultConfig, PlaceholdersInTheFileNameNeitherLoopNorShiftTheColumn) {
  std::vector<std::string> lines = DefaultConfigLines("%NAME%.CFG", "mirva.exe");
  ASSERT_EQ(lines.size(), 86u);
  EXPECT_EQ(lines[1], "' Konfigurationsdatei %NAME%.CFG fuer MIRVA.EXE");
  EXPECT_EQ(lines[39], "InputFile = \"%NAME%.BIN\"    'die zu diassemblierende Datei");
}

TEST(DefaultConfig, CreationQuestionTakesJNAndEscOnly) {
  struct Case {
    std::string keys;
    std::string answer;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"n", "Nein!\n", 0},
      {"xN", "Nein!\n", 1},
      {"\x1b", "**BREAK**\n", 0},
      {"", "**BREAK**\n", 0},  // no more input reads as ESC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ConfigFixture fixture;
    fixture.console().QueueKeys({common::SpecialKey(common::kScanF1)});
    fixture.console().QueueText(c.keys);
    EXPECT_EQ(fixture.Run("X.CFG"), 0);
    EXPECT_EQ(fixture.Transcript(), Offer("X.CFG") + c.answer);
    EXPECT_EQ(fixture.console().BeepCount(), c.beeps + 1);
    EXPECT_FALSE(std::filesystem::exists(fixture.dir() / "X.CFG"));
  }
}

std::string WriteFailure(const std::string& path) {
  return "\n\nFehler beim Schreiben der Konfigurationsdatei \"" + path +
         "\":\n"
         "Entweder ist der Datentr\204ger voll, das Read-Only-Attribut der Datei gesetzt,\n"
         "der Name der Datei gleich dem eines Verzeichnisnamens, oder die Datei wird\n"
         "gerade von einem anderen Programm benutzt.\n";
}

TEST(DefaultConfig, WriteFailureAsksForARetryAndEscEndsWithNine) {
  ConfigFixture fixture;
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
  fixture.console().QueueText("j");
  EXPECT_EQ(fixture.Run("t.cfg"), 9);
  EXPECT_EQ(fixture.Transcript(), "\nDie Konfigurationsdatei \"T.CFG\" ist ein Verzeichnis!\n");
  EXPECT_TRUE(std::filesystem::is_directory(fixture.dir() / "T.CFG"));
}

TEST(DefaultConfig, OpenFailureAsksForARetry) {
  ConfigFixture fixture;
  fixture.WriteLines("T.CFG", "InputFile = T.BIN\n");
  std::filesystem::permissions(fixture.dir() / "T.CFG", std::filesystem::perms::none);
  if (std::FILE* readable = std::fopen((fixture.dir() / "T.CFG").c_str(), "rb")) {
    std::fclose(readable);
    GTEST_SKIP() << "file permissions do not apply to this user";
  }
  const std::string failure = "\nIch konnte die Konfigurationsdatei \"T.CFG\" nicht \224ffnen!\n";
  fixture.console().QueueText("nj\x1b");
  EXPECT_EQ(fixture.Run("t.cfg"), 9);
  EXPECT_EQ(fixture.Transcript(),
            failure + kRetryQuestion + "J\n" + failure + kRetryQuestion + "**BREAK**\n");
}

TEST(DefaultConfig, GeneratedFileReadsBackWithItsSettings) {
  ConfigFixture fixture;
  fixture.console().QueueText("j");
  ASSERT_EQ(fixture.Run("P.CFG"), 0);
  fixture.WriteImage("P.BIN", std::vector<std::uint8_t>(0x2000, 0));
  std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE",
                             fixture.dir() / "MIRVA.MNE");
  EXPECT_EQ(fixture.Run("P.CFG"), kReturned);
  const MirvaState& state = fixture.state();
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
  for (int address = 0; address <= 0x1fff; ++address) {
    ASSERT_EQ(state.attributes[address], address <= 0xff ? EXCLUDE : 0) << address;
  }
  EXPECT_EQ(state.addressTop, -1);
}

TEST(DefaultConfig, EveryExampleCommandReadsWithoutAnError) {
  std::vector<std::string> lines = DefaultConfigLines("P.CFG", "MIRVA.EXE");
  std::vector<std::size_t> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > 1 && lines[i][0] == '\'' && lines[i][1] != ' ') examples.push_back(i);
  }
  ASSERT_EQ(examples.size(), 15u);
  for (std::size_t example : examples) {
    SCOPED_TRACE(lines[example]);
    std::vector<std::string> edited = lines;
    edited[example].erase(0, 1);
    ConfigFixture fixture(50);
    testing_support::WriteFile(fixture.dir() / "P.CFG", WithCrLf(edited));
    fixture.WriteImage("P.BIN", std::vector<std::uint8_t>(0x2000, 0));
    std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE",
                               fixture.dir() / "MIRVA.MNE");
    EXPECT_EQ(fixture.Run("P.CFG"), kReturned);
    EXPECT_EQ(fixture.Transcript(), "");
  }
}

}  // namespace
}  // namespace mirva
