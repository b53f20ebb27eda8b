// Reading configuration files: settings, number forms, order rules and the
// texts and exit codes of both error reports.
#include "common/host/paths.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/config/config_test_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirva {
namespace {

// Runs the configuration reader on small texts through ConfigFixture and compares the exit status,
// the console transcript and the state that was filled. kReturned stands for a reading that came
// to its normal end; other numbers are statuses carried by ProgramEnd, 9 for a line error and the
// definition code plus 1 for the rest. Transcripts are compared as the console shows them, broken
// at column 80, so a change of wording or of a number's length can move a line break in the
// expected text. The image here is 256 bytes long and fills $0 to $ff unless Org moves it.
const std::vector<std::uint8_t> kSmallImage(256, 0x9D);

// Builds the complete transcript of a line error: the blank line before it, the heading with the
// path in quotes, and the message. Definition errors have no quotes in their heading, so their
// transcripts are written out in the tests.
std::string LineErrorText(int line, const std::string& message, const std::string& path = "T.CFG") {
  return "\nFehler in Zeile " + std::to_string(line) + " der Konfigurationsdatei \"" + path +
         "\":\n" + message + "\n";
}

// The value expected in settings.org after the configuration line has been read.
struct OrgCase {
  std::string config;
  int org;
};

TEST(ReadConfiguration, OrgSpellingsCommentsAndNumberForms) {
  // The number forms carry the less obvious results: "1e2" is a decimal exponent and gives 100,
  // "1-2" gives its first number, a lone "$" gives 0, and &h and &B mark hexadecimal and binary in
  // either letter case. Repeated equals signs count as one, and both ; and ' start a comment.
  const std::vector<OrgCase> cases = {
      {"org=$100", 0x100},
      {"ORG $100", 0x100},
      {"Org = = $100", 0x100},
      {"Org    =$100", 0x100},
      {"Org $100 ; Kommentar", 0x100},
      {"Org $100 'Kommentar", 0x100},
      {"Org = 1e2", 100},
      {"Org = %1010", 10},
      {"Org = 1-2", 1},
      {"Org = &h1F", 0x1f},
      {"Org = &B11", 3},
      {"Org = 2.4", 2},
      {"Org = $", 0},
      {"Org = \"$20\"", 0x20},
  };
  for (const OrgCase& c : cases) {
    SCOPED_TRACE(c.config);
    // A new fixture for each case keeps the Org of one case out of the next.
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    EXPECT_EQ(fixture.Read(c.config + "\nInputFile = T.BIN\n"), kReturned);
    // Reading without errors writes nothing at all.
    EXPECT_EQ(fixture.Transcript(), "");
    EXPECT_EQ(fixture.state().settings.org, c.org);
  }
}

// 85 characters: the console moves to the next row after column 80.
const std::string kMaxAddrMessage =
    "Beim Switch \"maxaddr\" wird als Parameter eine Integerzahl von $ff bis $7fff erwa\nrtet!";

// $1fff is the widest mask for the default MaxAddr, since no case that uses this text sets
// another. A shorter number moves the break, which is why the case with $7ff spells out its own
// message.
const std::string kMaskMessage =
    "Beim Switch \"addressmask\" wird als Parameter eine Integerzahl von $0 bis $1fff e\n"
    "rwartet!";

// The words stand in the order of kWarningKinds. Adding or renaming a kind changes this text and
// probably its line breaks.
const std::string kNoWarnMessage =
    "Beim Switch \"nowarn\" wird als Parameter Illegal, CodeInData, Overlap, Exclude, I\n"
    "ndexedFlow, IndexedData oder OutsideSpace und ein Integerbereich erwartet!";

// The line is the one the heading must name, counted from 1 within the configuration text.
struct LineErrorCase {
  std::string config;
  int line;
  std::string message;
};

TEST(ReadConfiguration, LineErrorsNameTheLineAndEndWithNine) {
  // Several values sit just beyond a limit. $fe and $8000 are the neighbours of the MaxAddr limits
  // $ff and $7fff, and $2000 is the first bit above the default address space. Breakpoint refuses
  // $0ffff, although $ffff is accepted as -1. The long value lists make sure that a dozen values
  // are reported as an ordinary mismatch.
  const std::vector<LineErrorCase> cases = {
      {"\"text\"", 1, "Parameter ohne Switch!?"},
      {"= 5", 1, "Parameter ohne Switch!?"},
      {"Org,$100", 1, "Beim Switch \"org\" wird als Parameter eine Integerzahl erwartet!"},
      {"\n'Kommentar\n     \nOrg 12x", 4,
       "Beim Switch \"org\" wird als Parameter eine Integerzahl erwartet!"},
      {"Org = 1,2,3,4,5,6,7,8,9,10,11,12", 1,
       "Beim Switch \"org\" wird als Parameter eine Integerzahl erwartet!"},
      {"Switches = on", 1, "Unbekannter Switch \"switches\"."},
      {"ReadWrite = true", 1,
       "Beim Switch \"readwrite\" wird an oder aus, ja oder nein, on oder off erwartet!"},
      {"MarkLabel", 1,
       "Beim Switch \"marklabel\" wird an oder aus, ja oder nein, on oder off erwartet!"},
      {"Debug on, off", 1,
       "Beim Switch \"debug\" wird an oder aus, ja oder nein, on oder off erwartet!"},
      {"RangeAbort = weiter", 1,
       "Beim Switch \"rangeabort\" wird an oder aus, ja oder nein, on oder off erwartet!"},
      {"Breakpoint = $0ffff", 1,
       "Beim Switch \"breakpoint\" wird als Parameter eine Integerzahl erwartet!"},
      {"Breakpoint = 40000", 1,
       "Beim Switch \"breakpoint\" wird als Parameter eine Integerzahl erwartet!"},
      {"BREAKPOINT 32767.4", 1,
       "Beim Switch \"breakpoint\" wird als Parameter eine Integerzahl erwartet!"},
      {"MaxAddr = $fe", 1, kMaxAddrMessage},
      {"MaxAddr = $8000", 1, kMaxAddrMessage},
      {"MaxAddr = 32768", 1, kMaxAddrMessage},
      {"MaxAddr = -1", 1, kMaxAddrMessage},
      {"MaxAddr = x", 1, kMaxAddrMessage},
      {"AddressMask = $2000", 1, kMaskMessage},
      {"AddressMask = $e000", 1, kMaskMessage},
      {"AddressMask = -1", 1, kMaskMessage},
      {"AddressMask", 1, "Beim Switch \"addressmask\" wird als Parameter eine Integerzahl erwartet!"},
      {"MaxAddr $7ff\nAddressMask = $800", 2,
       "Beim Switch \"addressmask\" wird als Parameter eine Integerzahl von $0 bis $7ff er\n"
       "wartet!"},
      {"AddressMask = $fff\nMaxAddr = $7ff", 2,
       "Die AddressMask $fff hat ein Bit oberhalb von MaxAddr!"},
      {"InputFile = T.BIN\nNoWarn Indexed, $0-$10", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nNoWarn IndexedData", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nNoWarn IndexedData, $10", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nNoWarn IndexedData, $10-$0", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nNoWarn IndexedData, $0-$10, x", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nNoWarn $0-$10, IndexedData", 2, kNoWarnMessage},
      {"InputFile = T.BIN\nAddressMask = $1fff", 2,
       "Die Option AddressMask muss vor InputFile stehen!"},
      {"InputFile", 1, "Beim Switch \"inputfile\" wird als Parameter ein String erwartet!"},
      {"DumpFile = a, b", 1, "Beim Switch \"dumpfile\" wird als Parameter ein String erwartet!"},
      {"MnemonicFile =", 1, "Beim Switch \"mnemonicfile\" wird als Parameter ein String erwartet!"},
      {"OutputFile = a,b,c,d,e,f,g,h,i,j,k,l", 1,
       "Beim Switch \"outputfile\" wird als Parameter ein String erwartet!"},
      {"Listing = fancy", 1, "Der Parameter beim Switch \"listing\" ist ung\201ltig!"},
      {"Listing", 1, "Der Parameter beim Switch \"listing\" ist ung\201ltig!"},
      {"InputFile = T.BIN\nExclude = $20-$10", 2,
       "Der Integerbereich beim Switch \"exclude\" ist ung\201ltig!"},
      {"InputFile = T.BIN\nExclude = $10", 2,
       "Beim Switch \"exclude\" wird als Parameter ein Integerbereich erwartet!"},
      {"InputFile = T.BIN\nCode = -1-5", 2,
       "Beim Switch \"code\" wird als Parameter ein Integerbereich erwartet!"},
      {"InputFile = T.BIN\nString = 1-2, a, b", 2,
       "Beim Switch \"string\" wird als Parameter ein Integerbereich erwartet!"},
      {"InputFile = T.BIN\nBytes = 1-2,3,4,5,6,7,8,9,10,11,12", 2,
       "Beim Switch \"bytes\" wird als Parameter ein Integerbereich erwartet!"},
      {"InputFile = T.BIN\nWords = 1-$0ffff", 2,
       "Beim Switch \"words\" wird als Parameter ein Integerbereich erwartet!"},
      {"InputFile = T.BIN\nJmpAdr = x", 2,
       "Beim Switch \"jmpadr\" wird als Parameter eine Integerzahl erwartet!"},
      {"InputFile = T.BIN\nJsrAddr = 1, a, b", 2,
       "Beim Switch \"jsraddr\" wird als Parameter eine Integerzahl erwartet!"},
      {"InputFile = T.BIN\nName $100", 2,
       "Beim Switch \"name\" wird als Parameter eine Integerzahl und ein String erwartet!"},
      {"InputFile = T.BIN\nName $100, \"a\", \"b\"", 2,
       "Beim Switch \"name\" wird als Parameter eine Integerzahl und ein String erwartet!"},
      {"InputFile = T.BIN\nName x, a", 2,
       "Beim Switch \"name\" wird als Parameter eine Integerzahl und ein String erwartet!"},
  };
  for (const LineErrorCase& c : cases) {
    SCOPED_TRACE(c.config);
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    // The added last line is wrong as well, so a case whose own line were accepted would still
    // fail: the error would be reported for a later line, or end with 5 where an image is already
    // loaded.
    EXPECT_EQ(fixture.Read(c.config + "\nOrg 12x\n"), 9);
    // The whole transcript is compared, which also shows that only the first error is reported.
    EXPECT_EQ(fixture.Transcript(), LineErrorText(c.line, c.message));
  }
}

TEST(ReadConfiguration, LineErrorShowsThePathAsGiven) {
  ConfigFixture fixture;
  std::filesystem::create_directory(fixture.dir() / "P");
  fixture.WriteLines("P/T.CFG", "\n\n\n\n\n\nOrg = 12x\n");
  // The path is passed with its directory, and the heading has to show it unchanged, neither
  // shortened nor put into upper case.
  EXPECT_EQ(fixture.Run("P/T.CFG"), 9);
  EXPECT_EQ(fixture.Transcript(),
            LineErrorText(7, "Beim Switch \"org\" wird als Parameter eine Integerzahl erwartet!",
                          "P/T.CFG"));
}

// The transcript is complete, including the blank line that ConfigError adds at the end once an
// image is loaded.
struct DefinitionErrorCase {
  std::string config;
  std::string transcript;
  int exitCode;
};

// The statuses are the definition codes plus 1: a missing InputFile gives 0 + 1, MaxAddr too late
// 3 + 1, Org too late 4 + 1 and an address command without an image 7 + 1.
TEST(ReadConfiguration, OrderRulesAreDefinitionErrorsWithTheirCodes) {
  const std::vector<DefinitionErrorCase> cases = {
      {"Exit\nOrg 12x",
       "\nFehler in Zeile 1 der Konfigurationsdatei T.CFG:\n"
       "Die Option InputFile muss vorhanden sein!\n",
       1},
      {"' nur ein Kommentar\n\n",
       "\nFehler in Zeile 2 der Konfigurationsdatei T.CFG:\n"
       "Die Option InputFile muss vorhanden sein!\n",
       1},
      {"JsrAddr = $100",
       "\nFehler in Zeile 1 der Konfigurationsdatei T.CFG:\n"
       "JsrAddr: Die Option InputFile muss vor JsrAddr stehen!\n",
       8},
      {"Org 5\nJmpAdr = x",
       "\nFehler in Zeile 2 der Konfigurationsdatei T.CFG:\n"
       "JmpAddr: Die Option InputFile muss vor JmpAddr stehen!\n",
       8},
      {"Name $100, \"a\"",
       "\nFehler in Zeile 1 der Konfigurationsdatei T.CFG:\n"
       "Name: Die Option InputFile muss vor Name stehen!\n",
       8},
      {"InterruptTable = $1ff2-$1fff",
       "\nFehler in Zeile 1 der Konfigurationsdatei T.CFG:\n"
       "InterruptTable: Die Option InputFile muss vor InterruptTable stehen!\n",
       8},
      {"InputFile = T.BIN\nOrg = 12x",
       "\nFehler in Zeile 2 der Konfigurationsdatei T.CFG:\n"
       "InputFile: Die Option Org muss vor InputFile stehen!\n\n",
       5},
      {"InputFile = T.BIN\n\nMaxAddr = $fff",
       "\nFehler in Zeile 3 der Konfigurationsdatei T.CFG:\n"
       "InputFile: Die Option MaxAddr muss vor InputFile stehen!\n\n",
       4},
  };
  for (const DefinitionErrorCase& c : cases) {
    SCOPED_TRACE(c.config);
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    // Nothing is added to the text here, because the missing InputFile is noticed only when
    // reading comes to its end.
    EXPECT_EQ(fixture.Read(c.config), c.exitCode);
    EXPECT_EQ(fixture.Transcript(), c.transcript);
  }
}

// The counterpart to the line error with the same path: here the directory is left out and the
// name has no quotes.
TEST(ReadConfiguration, DefinitionErrorNamesTheFileNamePartOnly) {
  ConfigFixture fixture;
  std::filesystem::create_directory(fixture.dir() / "P");
  fixture.WriteLines("P/T.CFG", "JsrAddr = $100\n");
  EXPECT_EQ(fixture.Run("P/T.CFG"), 8);
  EXPECT_EQ(fixture.Transcript(),
            "\nFehler in Zeile 1 der Konfigurationsdatei T.CFG:\n"
            "JsrAddr: Die Option InputFile muss vor JsrAddr stehen!\n");
}

TEST(ReadConfiguration, StatusDumpIsOfferedOnlyOnceTheImageIsLoaded) {
  // Records each offer in place of showing a dump. The situation arrives as a view, so its text is
  // copied into a string that outlives the call.
  struct RecordingHooks : analysis_test::CountingDebugSession {
    void OfferStatusDump(MirvaState&, std::string_view situation, bool wait) override {
      offers.emplace_back(std::string(situation), wait);
    }
    std::vector<std::pair<std::string, bool>> offers;
  } hooks;
  // Both fixtures share one recorder. The first must leave it empty, so the single offer found
  // later can only come from the second.
  const auto& offers = hooks.offers;

  ConfigFixture before;
  before.SetDebug(&hooks);
  // Fails before any image is loaded, with the code for a missing InputFile.
  EXPECT_EQ(before.Read("JsrAddr = $100\n"), 8);
  EXPECT_TRUE(offers.empty());

  ConfigFixture after;
  after.WriteImage("T.BIN", kSmallImage);
  after.SetDebug(&hooks);
  // Org after InputFile ends with 4 + 1, this time with an image in place, so the dump is offered.
  EXPECT_EQ(after.Read("InputFile = T.BIN\nOrg 5\n"), 5);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].first, "nach dem Auftreten eines Fehlers beim Lesen der Konfigurationsdatei");
  // The dump is offered with the wait argument false.
  EXPECT_FALSE(offers[0].second);
}

TEST(ReadConfiguration, FlagsAndListingWords) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // Covers yes and no words in both languages, the number 0 as off and the alias marklabel.
  // RangeAbort stands after InputFile, since flags have no precondition.
  EXPECT_EQ(fixture.Read("ReadWrite = YES\nSpecies aus\nmarklabel 0\nDebug off\n"
                         "Listing = Normal\nInputFile = T.BIN\nRANGEABORT nein\n"),
            kReturned);
  const Settings& settings = fixture.state().settings;
  // A flag switched on by a line has the value -1, while the defaults checked below have 1. The
  // two count as different values, so an explicit setting can be told from a default.
  EXPECT_EQ(settings.readWrite.Value(), -1);
  EXPECT_EQ(settings.species.Value(), 0);
  EXPECT_EQ(settings.markLabels.Value(), 0);
  EXPECT_EQ(settings.rangeAbort.Value(), 0);
  EXPECT_EQ(settings.listing, ListingKind::Normal);
  EXPECT_EQ(fixture.state().settings.debug, Flag::Off());

  ConfigFixture defaults;
  defaults.WriteImage("T.BIN", kSmallImage);
  // A configuration with nothing but InputFile is complete; the values below are therefore the
  // defaults.
  EXPECT_EQ(defaults.Read("InputFile = T.BIN\n"), kReturned);
  const Settings& initial = defaults.state().settings;
  EXPECT_EQ(initial.readWrite.Value(), 1);
  EXPECT_EQ(initial.species.Value(), 1);
  EXPECT_EQ(initial.markLabels.Value(), 1);
  EXPECT_EQ(initial.rangeAbort.Value(), 1);
  // -1 means that no breakpoint is set.
  EXPECT_EQ(initial.breakpoint, -1);
  EXPECT_EQ(initial.maxAddr, 0x1fff);
  // Unlike names given in a configuration, the default names carry the program directory in front.
  EXPECT_EQ(initial.mnemonicFile, common::ProgramDirectory() + "MIRVA.MNE");
  EXPECT_EQ(initial.outputFile, common::ProgramDirectory() + "MIRVA.OUT");
  EXPECT_FALSE(defaults.state().opcodes.Entry(0).empty());  // loaded at the end
}

TEST(ReadConfiguration, AsmListingForcesMarkLabels) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // MarkLabels off comes after the listing word and still loses, because the Asm listing sets the
  // flag once all lines have been read.
  EXPECT_EQ(fixture.Read("Listing = ASM\nMarkLabels off\nInputFile = T.BIN\n"), kReturned);
  EXPECT_EQ(fixture.state().settings.listing, ListingKind::Asm);
  // The value is 1 and not -1, so it was set by the reader's final step and not by a line.
  EXPECT_EQ(fixture.state().settings.markLabels.Value(), 1);
}

TEST(ReadConfiguration, BreakpointDollarFfffMeansNone) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // Read as a signed 16-bit number, $ffff is 65535 - 65536 = -1, the value for no breakpoint. The
  // switch line shows that this keyword accepts values of any number and form without a message.
  EXPECT_EQ(fixture.Read("Breakpoint = $ffff\nInputFile = T.BIN\nswitch = anything, at, all\n"),
            kReturned);
  EXPECT_EQ(fixture.state().settings.breakpoint, -1);
  EXPECT_EQ(fixture.Transcript(), "");
}

TEST(ReadConfiguration, LinesAfterExitAreNotRead) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // Either line after Exit would end the program: Org after an image with 5, the unknown keyword
  // with 9.
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\nExit\nOrg 12x\nUnbekannt\n"), kReturned);
}

TEST(ReadConfiguration, FileNamesAreUpperCasedAndQuotedTextKept) {
  ConfigFixture fixture;
  fixture.WriteImage("A;B.BIN", kSmallImage);
  // Inside quotes the semicolon belongs to the name and does not start a comment. Quotes do not
  // protect the letter case of a file name, however: both names come out in upper case.
  EXPECT_EQ(fixture.Read("InputFile = \"a;b.bin\"\nOutputFile = listing.out\n"), kReturned);
  EXPECT_EQ(fixture.state().settings.inputFile, "A;B.BIN");
  EXPECT_EQ(fixture.state().settings.outputFile, "LISTING.OUT");
}

TEST(ReadConfiguration, CallGraphAndHtmlOutputNameFilesBesideTheListing) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\n"), kReturned);
  // Without their lines both names stay empty.
  EXPECT_EQ(fixture.state().settings.callGraph, "");
  EXPECT_EQ(fixture.state().settings.htmlOutput, "");
  // Reads a second configuration with the same fixture. The quoted name keeps its blank, and the
  // names are not moved to the program directory.
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\ncallgraph = graph.dot\nHTMLOUTPUT \"t page.html\"\n"),
            kReturned);
  EXPECT_EQ(fixture.state().settings.callGraph, "GRAPH.DOT");
  EXPECT_EQ(fixture.state().settings.htmlOutput, "T PAGE.HTML");
}

TEST(ReadConfiguration, MnemonicFileIsLoadedAtItsLine) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // The missing file ends the program at line 1, before line 2 is read.
  int exitCode = fixture.Read("MnemonicFile = FEHLT.MNE\nOrg 12x\nInputFile = T.BIN\n");
  EXPECT_NE(exitCode, 9);
  EXPECT_NE(exitCode, kReturned);
  // Both report headings contain the word "Zeile"; its absence shows that the message comes from
  // loading the table and not from the configuration reader.
  EXPECT_EQ(fixture.Transcript().find("Zeile"), std::string::npos);

  ConfigFixture present;
  present.WriteImage("T.BIN", kSmallImage);
  // Copies the real table under another name into the test directory, so that the path in the
  // settings shows which file was taken.
  std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE", present.dir() / "M.MNE");
  EXPECT_EQ(present.Read("MnemonicFile = m.mne\nInputFile = T.BIN\n"), kReturned);
  EXPECT_EQ(present.state().settings.mnemonicFile, "M.MNE");
  EXPECT_FALSE(present.state().opcodes.Entry(0).empty());
}

// The lookup in FindMnemonicFile has three outcomes. The test before this one covers a file in the
// current directory; this one covers a file found only beside the program and one found in neither
// place.
TEST(ReadConfiguration, ARelativeMnemonicFileMissingHereIsTheOneBesideTheProgram) {
  ConfigFixture beside;
  beside.WriteImage("T.BIN", kSmallImage);
  EXPECT_EQ(beside.Read("MnemonicFile = mirva.mne\nInputFile = T.BIN\n"), kReturned);
  // The directory in front proves that the second place was used, since a file found in the
  // current directory would keep its bare name.
  EXPECT_EQ(beside.state().settings.mnemonicFile, common::ProgramDirectory() + "MIRVA.MNE");
  EXPECT_FALSE(beside.state().opcodes.Entry(0).empty());

  // Found nowhere, it is named as the configuration gives it.
  ConfigFixture nowhere;
  nowhere.WriteImage("T.BIN", kSmallImage);
  // The status is left unchecked here; only the file name in the message matters.
  nowhere.Read("MnemonicFile = fehlt.mne\nInputFile = T.BIN\n");
  EXPECT_NE(nowhere.Transcript().find("Ich konnte die Datei FEHLT.MNE mit dem Mnemonic-Code"),
            std::string::npos)
      << nowhere.Transcript();
}

TEST(ReadConfiguration, DebugModeNeedsFiftyRowsOfEightyColumns) {
  // The refusal has no heading with a line number, because it concerns the settings as a whole.
  // Its status is nevertheless the 9 of a line error.
  const std::string refusal =
      "\nDer Debuggingmodus benoetigt den 80 x 50 Zeichenmodus! Bitte starten Sie\n"
      "dieses Programm neu, nachdem Sie unter DOS oder in der DOS-Box (unter\n"
      "Windows 95/98/NT) den Befehl \"mode con lines=50\" eingegeben haben.\n";
  // Rows and columns describe the console that the fixture presents.
  struct Case {
    std::string config;
    int rows;
    int columns;
    int exitCode;
    std::string transcript;
  };
  // Both limits must hold: 50 x 80 is just enough, while 79 columns are refused with 50 rows and
  // with 60. Breakpoint 0 does not ask for the debug screen and passes with 25 rows.
  const std::vector<Case> cases = {
      {"Debug on", 25, 80, 9, refusal},        {"Breakpoint $10", 25, 80, 9, refusal},
      {"Breakpoint 0", 25, 80, kReturned, ""}, {"Debug on", 50, 80, kReturned, ""},
      {"Breakpoint $10", 50, 80, kReturned, ""}, {"Debug on", 50, 79, 9, refusal},
      {"Breakpoint $10", 60, 79, 9, refusal},  {"Debug on", 60, 132, kReturned, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config + " on " + std::to_string(c.rows) + " x " + std::to_string(c.columns));
    ConfigFixture fixture(c.rows, c.columns);
    fixture.WriteImage("T.BIN", kSmallImage);
    EXPECT_EQ(fixture.Read(c.config + "\nInputFile = T.BIN\n"), c.exitCode);
    EXPECT_EQ(fixture.Transcript(), c.transcript);
    // The opcode table is loaded even in the refused cases, which shows that the screen is checked
    // after everything else has been read.
    EXPECT_FALSE(fixture.state().opcodes.Entry(0).empty());
  }
  ConfigFixture on(50);
  on.WriteImage("T.BIN", kSmallImage);
  EXPECT_EQ(on.Read("Debug on\nInputFile = T.BIN\n"), kReturned);
  EXPECT_EQ(on.state().settings.debug, Flag::SwitchedOn());
}

TEST(ReadConfiguration, MaxAddrSizesTheTablesWithinItsLimits) {
  // The two accepted limits themselves; their neighbours $fe and $8000 are among the line errors
  // above.
  for (int maxAddr : {0xff, 0x7fff}) {
    SCOPED_TRACE(maxAddr);
    ConfigFixture fixture;
    fixture.WriteImage("T.BIN", kSmallImage);
    EXPECT_EQ(fixture.Read("MaxAddr = " + std::to_string(maxAddr) + "\nInputFile = T.BIN\n"),
              kReturned);
    // One entry for each address from 0 to MaxAddr and one more behind them: MaxAddr $ff gives 255
    // + 2 = 257 entries.
    EXPECT_EQ(fixture.state().attributes.size(), static_cast<std::size_t>(maxAddr) + 2);
  }
}

TEST(ReadConfiguration, InputFileExcludesEverythingOutsideTheFile) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // The 256 bytes lie at $100 to $1ff.
  EXPECT_EQ(fixture.Read("Org $100\nInputFile = T.BIN\n"), kReturned);
  const MirvaState& state = fixture.state();
  // Looks at both edges from outside: $ff is the last address before the image, and $200 = $100 +
  // $100 is the first behind it.
  for (int address : {0x0, 0xff, 0x200, 0x1fff}) EXPECT_EQ(state.attributes[address], EXCLUDE);
  for (int address : {0x100, 0x1ff}) EXPECT_EQ(state.attributes[address], 0);
  // The extra entry behind MaxAddr is not part of the address space and must stay unmarked.
  EXPECT_EQ(state.attributes[0x2000], 0);
  EXPECT_EQ(state.image.bytes[0x100], 0x9D);
  EXPECT_EQ(state.image.bytes[0xff], 0);

  ConfigFixture empty;
  // An image without bytes ends where it starts, so the range behind it covers the entire space.
  empty.WriteImage("T.BIN", {});
  EXPECT_EQ(empty.Read("InputFile = T.BIN\n"), kReturned);
  for (int address = 0; address <= 0x1fff; ++address) {
    ASSERT_EQ(empty.state().attributes[address], EXCLUDE) << address;
  }
}

// The records supply their own addresses, so the image starts at $200 in spite of Org $100. It
// ends behind $209, and the bytes $204 to $207, which no record gives, are excluded like the space
// outside.
TEST(ReadConfiguration, ARecordFileExcludesItsGapsAndIgnoresOrg) {
  ConfigFixture fixture;
  // In an S1 record the first byte counts the address, data and checksum bytes: 2 + 4 + 1 = 7 in
  // the first line. The checksum is the complement of the sum of all bytes before it; $07 + $02 +
  // $00 + $01 + $02 + $03 + $04 is $13, which gives $EC. Changed data needs both numbers adjusted.
  testing_support::WriteFile("T.S19",
                             "S107020001020304EC\n"   // $0200: 01 02 03 04
                             "S10502080506E5\n");     // $0208: 05 06
  EXPECT_EQ(fixture.Read("Org $100\nInputFile = T.S19\n"), kReturned);
  const MirvaState& state = fixture.state();
  // Checks the first and last address of the gap, and $20a as the first one behind the image.
  for (int address : {0x0, 0x1ff, 0x204, 0x207, 0x20a, 0x1fff}) {
    EXPECT_EQ(state.attributes[address], EXCLUDE) << address;
  }
  for (int address : {0x200, 0x203, 0x208, 0x209}) EXPECT_EQ(state.attributes[address], 0) << address;
  EXPECT_EQ(state.image.bytes[0x209], 0x06);
}

TEST(ReadConfiguration, SecondInputFileStartsThePerAddressDataAfresh) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // The lines between the two InputFile lines give a name, an entry point and an excluded area, so
  // that there is something for the second load to remove.
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\nJsrAddr = $50, \"Start\"\nExclude = $60-$6f\n"
                         "JmpAddr = $60\nInputFile = T.BIN\n"),
            kReturned);
  const MirvaState& state = fixture.state();
  EXPECT_EQ(state.names[0x50], "");
  EXPECT_EQ(state.attributes[0x50], 0);
  // $60 was excluded for the first image. It lies inside the second one and must be free again.
  EXPECT_EQ(state.attributes[0x60], 0);
  EXPECT_TRUE(state.xrefs[0x50].empty());
  // addressTop is the index of the last entry, so 0 means one entry. The entry point $50 stays on
  // the stack, while its name, attribute and cross-references are gone.
  EXPECT_EQ(state.addressTop, 0);
  EXPECT_EQ(state.addressStack[0], 0x50);
  EXPECT_EQ(state.warningTop, 0);
}

TEST(ReadConfiguration, ATabIsABlankOutsideQuotesAndTextInThem) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // Tabs stand in each place where a blank may stand: around the equals sign, before a comment, at
  // the start and at the end of a line.
  EXPECT_EQ(fixture.Read("Org\t=\t$10\nInputFile\tT.BIN\t; Kommentar\n\tJsrAddr\t$50\n"
                         "Name\t$60,\t\"a\tb\"\t\n"),
            kReturned);
  EXPECT_EQ(fixture.Transcript(), "");
  const MirvaState& state = fixture.state();
  EXPECT_EQ(state.settings.org, 0x10);
  EXPECT_EQ(state.settings.inputFile, "T.BIN");
  EXPECT_EQ(state.addressTop, 0);
  EXPECT_EQ(state.addressStack[0], 0x50);
  // Between quotes the tab is text and reaches the name unchanged.
  EXPECT_EQ(state.names[0x60], "a\tb");
}

TEST(ReadConfiguration, AUtf8FileIsReadAsUtf8AndAnyOtherAsCp437) {
  // Names become CP437, a character CP437 lacks a "?"; the file name finds
  // the file the host spells in UTF-8.
  ConfigFixture utf8;
  utf8.WriteImage("B\u00dcCHER.BIN", kSmallImage);
  // The file starts with the UTF-8 byte order mark, which must not become part of the first
  // keyword.
  EXPECT_EQ(utf8.Read("\xef\xbb\xbfInputFile = B\u00fccher.bin ; f\u00fcr \u20ac\n"
                      "Name $50, \"Z\u00e4hler \u20ac|\u00df\"\n"),
            kReturned);
  EXPECT_EQ(utf8.Transcript(), "");
  // \x9a is the capital U-umlaut of code page 437, so the name is put into upper case beyond plain
  // ASCII. The literal is split because the C that follows would otherwise be read as part of the
  // hexadecimal escape.
  EXPECT_EQ(utf8.state().settings.inputFile, "B\x9a" "CHER.BIN");
  // The a-umlaut becomes \x84 and the sharp s \xe1. The euro sign has no place in code page 437
  // and turns into a question mark. Unlike file names, names of addresses keep their letter case.
  EXPECT_EQ(utf8.state().names[0x50], "Z\x84hler ?|\xe1");

  // A byte that cannot be UTF-8 makes the whole file CP437, the UTF-8 of
  // another line included.
  ConfigFixture cp437;
  cp437.WriteImage("T.BIN", kSmallImage);
  // \x84 is a continuation byte without a lead byte, so the text is not valid UTF-8.
  EXPECT_EQ(cp437.Read("InputFile = T.BIN\nName $50, \"Z\x84hler\"\nName $51, \"\u00fc\"\n"),
            kReturned);
  EXPECT_EQ(cp437.state().names[0x50], "Z\x84hler");
  // The two bytes of the UTF-8 letter stay as two characters of code page 437.
  EXPECT_EQ(cp437.state().names[0x51], "\xc3\xbc");

  // Read as CP437, the UTF-8 name names no file.
  ConfigFixture missing;
  missing.WriteImage("B\u00dcCHER.BIN", kSmallImage);
  EXPECT_EQ(missing.Read("InputFile = B\u00fccher.bin\nName $50, \"\x84\"\n"), 255);
  EXPECT_NE(missing.Transcript().find("B\xc3\xbc" "CHER.BIN"), std::string::npos)
      << missing.Transcript();
}

// A Forth ROM's vectors for an 8 KB part point above the space; the mask
// maps them into it. Without the mask they are the table-entry error.
TEST(ReadConfiguration, TheAddressMaskMapsTableEntriesAndVectorsIntoTheSpace) {
  // The image fills the default space $0 to $1fff exactly, so none of its addresses is excluded.
  std::vector<std::uint8_t> image(0x2000, 0x81);
  // Three words, high byte first: $f100, $e146 and $faf4. All three lie above MaxAddr $1fff.
  const std::vector<std::uint8_t> vectors = {0xf1, 0x00, 0xe1, 0x46, 0xfa, 0xf4};
  // Places the words at $1ffa, $1ffc and $1ffe, the last six bytes of the image.
  std::copy(vectors.begin(), vectors.end(), image.begin() + 0x1ffa);
  image[0x0200] = 0xe3;  // the jump table's entry $e300
  image[0x0201] = 0x00;

  ConfigFixture masked;
  masked.WriteImage("T.BIN", image);
  // MaxAddr and AddressMask stand before InputFile, as the order rules demand.
  EXPECT_EQ(masked.Read("MaxAddr $1fff\nAddressMask $1fff\nInputFile T.BIN\n"
                        "InterruptTable $1ffa-$1fff\nJmpTable $0200-$0201\n"),
            kReturned);
  EXPECT_EQ(masked.Transcript(), "");
  const MirvaState& state = masked.state();
  EXPECT_EQ(state.settings.addressMask, 0x1fff);
  EXPECT_EQ(state.addressTop, 3);
  // The mask $1fff takes off the top three bits: $f100 becomes $1100, $e146 becomes $0146, $faf4
  // becomes $1af4 and the table entry $e300 becomes $0300. The stack keeps the order of the
  // configuration, so the vectors come before the jump table.
  EXPECT_EQ(std::vector<int>(state.addressStack.begin(), state.addressStack.begin() + 4),
            (std::vector<int>{0x1100, 0x0146, 0x1af4, 0x0300}));
  // The cross-reference starts at the word in the table, here the third vector at $1ffe.
  EXPECT_EQ(state.xrefs[0x1af4].front().from, 0x1ffe);
  // The vectors are not marked alike: the target of the last one counts as a jump from a table,
  // that of the middle one as a call.
  EXPECT_NE(state.attributes[0x1af4] & JMPTBTARGET, 0);
  EXPECT_NE(state.attributes[0x0146] & JSRTBPROC, 0);
  EXPECT_NE(state.attributes[0x0300] & JMPTBTARGET, 0);

  ConfigFixture unmasked;
  unmasked.WriteImage("T.BIN", image);
  // Without a mask $f100 is compared with MaxAddr as it stands, which gives kEntryOutsideSpace, 5
  // + 1 = 6. The report names $1ffa, where the first vector stands.
  EXPECT_EQ(unmasked.Read("InputFile T.BIN\nInterruptTable $1ffa-$1fff\n"), 6);
  EXPECT_NE(unmasked.Transcript().find("InterruptTable: An Adresse $1ffa der Sprungtabelle"),
            std::string::npos)
      << unmasked.Transcript();
}

TEST(ReadConfiguration, NoWarnNamesAKindInAnyLetterCaseAndARangeInTheSpace) {
  ConfigFixture fixture;
  fixture.WriteImage("T.BIN", kSmallImage);
  // The lines vary letter case, spacing and number form. The second range ends exactly on MaxAddr,
  // and the third covers a single address.
  EXPECT_EQ(fixture.Read("InputFile = T.BIN\nNoWarn indexeddata, $200-$2ff\n"
                         "NOWARN = ILLEGAL,0-$1fff\nNoWarn OutsideSpace, $10-$10\n"),
            kReturned);
  EXPECT_EQ(fixture.Transcript(), "");
  const std::vector<SilencedWarnings>& noWarn = fixture.state().settings.noWarn;
  // Each line adds its own entry, in the order of the configuration.
  ASSERT_EQ(noWarn.size(), 3u);
  EXPECT_EQ(noWarn[0].kind, WarningKind::IndexedData);
  EXPECT_EQ(noWarn[0].from, 0x200);
  EXPECT_EQ(noWarn[0].to, 0x2ff);
  // The word in the configuration is Illegal, while the enumerator is IllegalOpcode; the table of
  // kinds links the two.
  EXPECT_EQ(noWarn[1].kind, WarningKind::IllegalOpcode);
  EXPECT_EQ(noWarn[1].to, 0x1fff);
  EXPECT_EQ(noWarn[2].kind, WarningKind::OutsideSpace);

  // An address command: after InputFile, inside the space.
  ConfigFixture early;
  // The precondition fails before any file is needed, so this fixture has no image.
  EXPECT_EQ(early.Read("NoWarn Exclude, $0-$10\n"), 8);
  ConfigFixture outside;
  outside.WriteImage("T.BIN", kSmallImage);
  // $2000 is one above the default MaxAddr, so the range is readable but lies outside the space:
  // kOutsideSpace gives 6 + 1 = 7 and not the 9 of a line error.
  EXPECT_EQ(outside.Read("InputFile = T.BIN\nNoWarn Exclude, $0-$2000\n"), 7);
}

}  // namespace
}  // namespace mirva
