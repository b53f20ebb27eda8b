// The console dialogue of a run, with the steps faked where the test needs it.
#include "mirva/run/run_driver.h"

#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/config/command_line.h"
#include "mirva/debug/debug_mode.h"
#include "mirva/listing/line_writer.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace mirva {
namespace {

// The full block that BlockLetterRow writes for '#'. Looking for one in the drawn part of a banner
// row shows that the row did not come out blank.
const std::string kBlock = "\xdb";
// The help text as ShowHelp writes it (its lines are checked word by word
// with the command line).
std::string HelpText() {
  auto console = common::VirtualConsole::Create();
  MirvaState state(*console);
  try {
    // The run reaches the help by an exception, so a ProgramEnd thrown here is swallowed: the text
    // is on the console by then, and the transcript is what the caller wants.
    ShowHelp(state.console);
  } catch (const common::ProgramEnd&) {
  }
  return console->Transcript();
}

// What WriteFailureNotice adds to the transcript. The empty line in front comes from its first
// LineEnd, the one behind from its last, so a test can join this text directly to the lines around
// it.
const char* const kFailureNotice =
    "\n"
    "Ich versuche obwohl ein Fehler aufgetreten ist und nicht alle Adressbereiche\n"
    "untersucht werden konnten, trotzdem ein Listing zu generieren. Das Listing\n"
    "wird unvollstaendig sein, doch vielleicht enthaelt es einen Hinweis darauf,\n"
    "warum der Fehler aufgetreten ist.\n"
    "\n";

// The banner as the transcript has it: the empty first line, five rows of 80
// columns (each ends with the move to the next row), and the line end after.
std::string BannerOf(const common::Console& console) {
  std::string banner = "\n";
  // Row 1 is the empty line before the banner, so its five rows stand in 2 to 6. They are read
  // from the screen, which means the text is that of the banner only while nothing has scrolled or
  // cleared it.
  for (int row = 2; row <= 6; ++row) banner += console.RowText(row) + "\n";
  return banner + "\n";
}

// The debug mode with its displays noted instead of drawn.
struct NotingHooks : DebugMode {
  // Overriding just these two displays leaves the rest of DebugMode at work, so the tests see its
  // real texts, screen layout and states.
  void ShowStatus(MirvaState&) override { calls.push_back("status"); }
  void OfferStatusDump(MirvaState&, std::string_view situation, bool wait) override {
    // Joins both arguments into one entry, such as "nach der Analyse des Programms wait", so that
    // one comparison covers the situation and whether the call waits.
    calls.push_back(std::string(situation) + (wait ? " wait" : ""));
  }
  std::vector<std::string> calls;
};

// A run on a virtual console with the five operations replaced by ones that note their call. A
// test may exchange single entries of `steps` or preset `state` before Start. The default
// operations hold `this`, so the object has to stay where it was built.
struct FakedRun {
  explicit FakedRun(int rows = 25, bool colour = true)
      : console(common::VirtualConsole::Create(rows, colour)), state(*console) {}

  // Runs with the steps; the exit code is that of a ProgramEnd, else the return.
  int Start(std::string_view tail) {
    try {
      // Both ways out of a run end in one number: help, version and the run-time error report
      // leave by ProgramEnd, a listing that was written leaves by the return value.
      return RunMirvaWith(state, tail, steps, debug);
    } catch (const common::ProgramEnd& end) {
      return end.exitCode;
    }
  }

  // Cuts by length, not by content: 1 + 5 * 81 + 1 = 407 characters. It therefore still works
  // after the debug mode has cleared the screen and the rows no longer hold the banner.
  std::string AfterBanner() const { return console->Transcript().substr(BannerOf(*console).size()); }

  // Declared before `state`, because members are initialised in this order and the state is built
  // on *console.
  std::unique_ptr<common::VirtualConsole> console;
  MirvaState state;
  NotingHooks debug;
  std::vector<std::string> calls;
  RunSteps steps{
      [this](MirvaState& s, const std::string& path, const std::string& program) {
        calls.push_back("read " + path + " " + program);
        // With this start and length the loaded range ends at $100 + $200 - 1 = $2FF, the value
        // the dialogue test expects.
        s.image.start = 0x100;
        s.image.fileLength = 0x200;
      },
      [this](MirvaState&) { calls.push_back("trace"); },
      [this](MirvaState&) { calls.push_back("overlaps"); },
      [this](MirvaState&) { calls.push_back("sort"); },
      [this](MirvaState&, const ListingOptions& options) {
        // A flag that is off leaves no word, so an entry like "listing rw cut" tells exactly which
        // options RunSteps1To5 passed on.
        calls.push_back(std::string("listing") + (options.kind == ListingKind::Asm ? " asm" : "") +
                        (options.readWrite ? " rw" : "") + (options.cut ? " cut" : ""));
      },
  };
};

TEST(RunMirva, QuestionMarksAndHelpOptionsShowTheBannerAndTheHelpAndEndWithZero) {
  for (const char* tail : {"?", "/?", "--help", "-h"}) {
    FakedRun run;
    EXPECT_EQ(run.Start(tail), 0);
    // The command line is evaluated after WriteBanner, so the help follows a complete banner; the
    // empty call list shows that no step was begun.
    EXPECT_EQ(run.console->Transcript(), BannerOf(*run.console) + HelpText()) << tail;
    EXPECT_TRUE(run.calls.empty());
  }
}

TEST(RunMirva, VersionOptionShowsOnlyTheNameAndTheVersionOfTheBanner) {
  FakedRun run;
  // ShowVersionIfAsked runs before the first output of the banner, hence the transcript has one
  // line only. The blanks around the option must not keep it from being recognised.
  EXPECT_EQ(run.Start(" --version "), 0);
  EXPECT_EQ(run.console->Transcript(), "MIRVA 0.1999.1111.2253\n");
  EXPECT_TRUE(run.calls.empty());
}

TEST(RunMirva, TheBannerHasFiveRowsOfEightyColumnsInGreyOnBlue) {
  FakedRun run;
  run.Start("?");
  const std::vector<std::string> texts = {
      "Version 0.1999.1111.2253", "based in parts upon PEXO.EXE", "Version 0.1999.0806.1337",
      std::string(28, '\xc4')};
  // The columns add up as 3 shades + 43 letters + 31 text + 3 shades = 80, which gives the offsets
  // 3, 46 and 77 used below.
  for (int row = 2; row <= 6; ++row) {
    const std::string line = run.console->RowText(row);
    EXPECT_EQ(line.substr(0, 3), "\xb2\xb1\xb0");
    EXPECT_EQ(line.substr(77), "\xb0\xb1\xb2");
    for (char ch : line.substr(3, 43)) {
      EXPECT_TRUE(ch == ' ' || ch == '\xdb' || ch == '\xdf' || ch == '\xdc') << row;
    }
    // `texts` has four entries, for rows 2 to 5; row 6 would index past its end, so its text is
    // left out of the comparison.
    if (row <= 5) {
      std::string text = texts[row - 2];
      text.resize(31, ' ');
      EXPECT_EQ(line.substr(46, 31), text);
    }
    EXPECT_NE(line.substr(3, 43).find(kBlock), std::string::npos);
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(run.console->CellAt(row, column).background, common::kBlue);
      EXPECT_EQ(run.console->CellAt(row, column).foreground, common::kLightGrey);
    }
  }
  // Row 7 is the empty line after the banner, so row 8 is the first that shows whether the blue
  // was taken back.
  EXPECT_EQ(run.console->CellAt(8, 1).background, common::kBlack);  // the help text
}

TEST(RunMirva, OnAMonochromeDisplayTheBannerStaysGreyOnBlack) {
  FakedRun run(25, false);
  run.Start("?");
  // Without a colour display the run skips the change to blue, and the black set before it stays
  // in force.
  EXPECT_EQ(run.console->CellAt(2, 1).background, common::kBlack);
}

TEST(RunMirva, TheFiveStepsInOrderWithTheLoadedRange) {
  FakedRun run;
  EXPECT_EQ(run.Start("  projekt.cfg "), 0);
  EXPECT_EQ(run.AfterBanner(),
            "Schritt 1: Konfigurationsdatei PROJEKT.CFG einlesen\n"
            "\n"
            "Speicher von $100 bis $2FF geladen.\n"
            "\n"
            "Schritt 2: Programm analysieren\n"
            "Schritt 3: Unlogische Doppelbelegungen finden\n"
            "Schritt 4: Daten sortieren und zwischenspeichern\n"
            "Schritt 5: Ausgabelisting generieren\n");
  // The file name arrives trimmed and in upper case. No test setting turns "rw" on: it comes from
  // the default settings and survives because the analysis was complete.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"read PROJEKT.CFG MIRVA.EXE", "trace", "overlaps",
                                                 "sort", "listing rw"}));
  EXPECT_EQ(run.state.configName, "PROJEKT.CFG");
}

TEST(RunMirva, TheConfigurationNameIsTheFileNamePartAndMinusQuestionMarkIsAPath) {
  FakedRun run;
  run.Start("c:\\x\\y.cfg");
  EXPECT_EQ(run.state.configArgument, "C:\\X\\Y.CFG");
  // 45 is the length of the expected line. The heading shows the name without its directory, while
  // configArgument keeps the whole path for the reader.
  EXPECT_EQ(run.AfterBanner().substr(0, 45), "Schritt 1: Konfigurationsdatei Y.CFG einlesen");
  FakedRun minus;
  minus.Start("-?");
  // "-?" is not one of the help spellings, so the run goes on and hands it to the reader as a file
  // name.
  EXPECT_EQ(minus.calls.front(), "read -? MIRVA.EXE");
}

TEST(RunMirva, AnEmptyFileAtZeroEndsAtFFFFFFFF) {
  FakedRun run;
  run.steps.readConfiguration = [](MirvaState& s, const std::string&, const std::string&) {
    // The end is computed as 0 + 0 - 1 in unsigned arithmetic, which wraps to $FFFFFFFF instead of
    // overflowing a signed value.
    s.image.start = 0;
    s.image.fileLength = 0;
  };
  run.Start("x");
  EXPECT_NE(run.AfterBanner().find("\nSpeicher von $0 bis $FFFFFFFF geladen.\n\n"), std::string::npos);
}

TEST(RunMirva, AnAbortInStepTwoEmptiesTheStackAndDropsTheReadWriteSection) {
  FakedRun run;
  // Set before Start, which is enough: the run resets the two stack tops but not the settings, and
  // the faked reader leaves them alone.
  run.state.settings.readWrite = Flag::SwitchedOn();
  run.steps.traceCode = [](MirvaState& s) {
    s.addressStack.assign(8, 0x100);
    // Eight entries with the top at 7 stand for a stack in use at the moment of the abort; -1 is
    // the empty stack that step 3 must find.
    s.addressTop = 7;
    s.console.WriteLine("Adressstack voll");
    throw AnalysisAbort{};
  };
  run.steps.checkOverlaps = [&](MirvaState& s) {
    // Checked inside step 3, because the stack has to be empty before the overlap check starts and
    // not merely at the end of the run.
    EXPECT_EQ(s.addressTop, -1);
  };
  // 10 is the exit code of a run that wrote its listing after a cut; it differs from 0 for a
  // complete one and 255 for a failure.
  EXPECT_EQ(run.Start("x"), 10);
  EXPECT_NE(run.AfterBanner().find(std::string("Schritt 2: Programm analysieren\nAdressstack voll\n") +
                                   kFailureNotice + "Schritt 3: Unlogische Doppelbelegungen finden\n"),
            std::string::npos);
  // The listing is told to leave the sections out; the setting stays as read.
  EXPECT_EQ(run.calls.back(), "listing cut");
  EXPECT_EQ(run.state.settings.readWrite, Flag::SwitchedOn());
  // The notice is light red, the line after it grey again.
  // Rows: empty, 5 banner, empty, 4 of step 1, step 2, the message, empty.
  const int noticeRow = 15;
  // The output ends at row 22 of 25, so nothing has scrolled and the row numbers counted from the
  // top hold.
  EXPECT_EQ(run.console->RowText(noticeRow).substr(0, 12), "Ich versuche");
  EXPECT_EQ(run.console->CellAt(noticeRow, 1).foreground, common::kLightRed);
  EXPECT_EQ(run.console->CellAt(noticeRow + 3, 1).foreground, common::kLightRed);
  EXPECT_EQ(run.console->RowText(noticeRow + 5).substr(0, 9), "Schritt 3");
  EXPECT_EQ(run.console->CellAt(noticeRow + 5, 1).foreground, common::kLightGrey);
}

TEST(RunMirva, AnAbortInStepThreeLeavesTheStackAndTheReadWriteSection) {
  FakedRun run;
  run.state.settings.readWrite = Flag::SwitchedOn();
  run.steps.checkOverlaps = [](MirvaState& s) {
    s.addressStack.assign(4, 0x100);
    s.addressTop = 3;
    throw AnalysisAbort{};
  };
  EXPECT_EQ(run.Start("x"), 10);
  EXPECT_NE(run.AfterBanner().find(std::string("Schritt 3: Unlogische Doppelbelegungen finden\n") +
                                   kFailureNotice + "Schritt 4: Daten sortieren und zwischenspeichern\n"),
            std::string::npos);
  // Just the analysis step empties the address stack on an abort; a cut in step 3 leaves the top
  // as it was.
  EXPECT_EQ(run.state.addressTop, 3);
  // "rw" depends on the analysis alone, which was complete here, whereas "cut" is set by an abort
  // in either step.
  EXPECT_EQ(run.calls.back(), "listing rw cut");
  EXPECT_EQ(run.state.settings.readWrite, Flag::SwitchedOn());
}

TEST(RunMirva, RunTimeFailuresOfAnyStepGoToTheReport) {
  struct FailureCase {
    std::function<void()> fail;
    std::string firstLine;
  };
  const std::vector<FailureCase> cases = {
      {[] { throw common::RunTimeError{61, 4711}; }, "Error 61 (\"Disk full\") at program counter 4711"},
      {[] { throw std::bad_alloc(); }, "Error 7 (\"Out of memory\") at program counter 0"},
      {[] { throw std::logic_error("x"); }, "Error 51 (\"Internal error\") at program counter 0"},
  };
  for (const FailureCase& c : cases) {
    FakedRun listingFails;
    listingFails.steps.generateListing = [&](MirvaState&, const ListingOptions&) { c.fail(); };
    // The handler falls through to a return that would give 0, since `outcome` was never assigned;
    // 255 thus shows that the report itself ends the program.
    EXPECT_EQ(listingFails.Start("x"), 255);
    EXPECT_NE(listingFails.AfterBanner().find("Schritt 5: Ausgabelisting generieren\n\n" + c.firstLine + "\n"),
              std::string::npos)
        << c.firstLine;
    FakedRun traceFails;
    traceFails.steps.traceCode = [&](MirvaState&) { c.fail(); };
    EXPECT_EQ(traceFails.Start("x"), 255);
    // The same failures in step 2 are not taken for an abort that may be cut: the run stops there
    // instead of going on to the overlap check.
    EXPECT_EQ(traceFails.AfterBanner().find("Schritt 3"), std::string::npos);
  }
}

// Only the analysis and the overlap check may be cut short; an abort
// anywhere else ends the program.
TEST(RunMirva, AnAbortOutsideTheStepsItMayCutEndsTheProgramWith255) {
  FakedRun reading;
  reading.steps.readConfiguration = [](MirvaState&, const std::string&, const std::string&) {
    throw AnalysisAbort{};
  };
  EXPECT_EQ(reading.Start("x"), 255);
  // The exception leaves before the LineEnd after the reader, so not even the empty line or the
  // loaded range follows the heading.
  EXPECT_EQ(reading.AfterBanner(), "Schritt 1: Konfigurationsdatei X einlesen\n");
  FakedRun listing;
  listing.steps.generateListing = [](MirvaState&, const ListingOptions&) { throw AnalysisAbort{}; };
  EXPECT_EQ(listing.Start("x"), 255);
  // The failure notice belongs to steps 2 and 3; an abort from the listing must not promise
  // another attempt at one.
  EXPECT_EQ(listing.AfterBanner().find("Ich versuche"), std::string::npos);
}

TEST(RunMirva, ProgramEndOfAStepPassesThrough) {
  FakedRun run;
  run.steps.readConfiguration = [](MirvaState&, const std::string&, const std::string&) {
    throw common::ProgramEnd{4};
  };
  // ProgramEnd has a handler of its own that throws it on. Without it the catch-all would report
  // internal error 51 and the exit code 4 would be lost.
  EXPECT_EQ(run.Start("x"), 4);
  EXPECT_EQ(run.AfterBanner(), "Schritt 1: Konfigurationsdatei X einlesen\n");
}

TEST(RunMirva, DebugModeShowsTheAnalysisScreenAndCallsTheDebugHooks) {
  FakedRun run(50);
  // The faked tracer writes into the same list as the hooks, so the comparison below proves the
  // order of the two kinds of calls.
  std::vector<std::string>& hooks = run.debug.calls;
  run.steps.readConfiguration = [](MirvaState& s, const std::string&, const std::string&) {
    s.settings.debug = Flag::SwitchedOn();
    // The start stays at its default of 0, so the range reads $0 to $F: 0 + $10 - 1.
    s.image.fileLength = 0x10;
  };
  run.steps.traceCode = [&](MirvaState& s) {
    // The dividing line must be on the screen by the time the tracer starts, so it is checked from
    // within the step.
    EXPECT_EQ(s.console.RowText(16), std::string(80, '\xc4'));
    hooks.push_back("trace");
  };
  // The debug mode has to be over before step 3, or the overlap check would still run under it.
  run.steps.checkOverlaps = [&run](MirvaState&) { EXPECT_EQ(run.debug.State(), DebugState::Off); };
  run.Start("x");
  // One offer of a dump and one status display come before the trace, and the same pair in reverse
  // order after it.
  EXPECT_EQ(hooks, (std::vector<std::string>{"nach dem Lesen der Konfigurationsdatei wait", "status", "trace",
                                             "status", "nach der Analyse des Programms wait"}));
  EXPECT_NE(run.AfterBanner().find("Speicher von $0 bis $F geladen.\n\n"
                                   "Ich habe die Konfigurationsdatei gelesen und beginne gleich mit\n"
                                   "der Analyse des Programms.\n\n"),
            std::string::npos);
  EXPECT_NE(run.AfterBanner().find("Schritt 2: Programm analysieren\n"
                                   "\n"
                                   "Der Disassembler zeigt im Debugmodus an, welcher Befehl gerade analysiert\n"
                                   "wird, welche Adressen vom Adressstack geholt oder auf diesen gesetzt werden\n"
                                   "und ob bei der Anaylse Fehler und Warnungen gefunden werden. In der unteren\n"
                                   "Bildschirmhaelfte werden alle bisher definierten Speicherbereiche ausgegeben.\n"
                                   "\n"
                                   "Bedienung des Disassemblers im Debugmodus:\n"
                                   "SPACE ...... einen Befehl weiter (alternativ RETURN)\n"
                                   "BACKSPACE .. Durchlauf mit Anzeige (mit SPACE anhalten)\n"
                                   "ESC ........ Durchlauf ohne Anzeige bis Ende der Analyse\n"
                                   "\n"
                                   "Ende der Programmanalyse.\n"
                                   "\n"
                                   "Schritt 3: Unlogische Doppelbelegungen finden\n"),
            std::string::npos);
  EXPECT_EQ(run.console->RowText(1).substr(0, 31), "Schritt 2: Programm analysieren");  // after the clear
}

TEST(RunMirva, ABreakpointAlonePreparesTheScreenWithoutDebugTextsAndZeroDoesNot) {
  FakedRun breakpoint(50);
  breakpoint.steps.readConfiguration = [](MirvaState& s, const std::string&, const std::string&) {
    // A breakpoint without the debug setting still needs the divided screen and the key help, but
    // not the messages before and after the analysis.
    s.settings.breakpoint = 0x20;
  };
  breakpoint.Start("x");
  EXPECT_EQ(breakpoint.console->RowText(16), std::string(80, '\xc4'));
  EXPECT_NE(breakpoint.AfterBanner().find("Bedienung des Disassemblers im Debugmodus:"), std::string::npos);
  EXPECT_EQ(breakpoint.AfterBanner().find("Ich habe"), std::string::npos);
  EXPECT_EQ(breakpoint.AfterBanner().find("Ende der Programmanalyse."), std::string::npos);

  FakedRun zero(50);
  zero.steps.readConfiguration = [](MirvaState& s, const std::string&, const std::string&) {
    // Address 0 counts as no breakpoint, so the screen is neither divided nor is the key help
    // shown.
    s.settings.breakpoint = 0;
  };
  zero.Start("x");
  EXPECT_EQ(zero.AfterBanner().find("Bedienung"), std::string::npos);
  EXPECT_NE(zero.console->RowText(16), std::string(80, '\xc4'));
}

// A 32 KB part: MaxAddr $7fff, the image fills the space from 0, and the
// vectors stand at $7ff2..$7fff. Every vector is listed, and so is the code
// they lead to.
TEST(RunMirva, A32KbImageWithItsVectorsAtTheTop) {
  testing_support::ScratchDirectory scratch;
  // The configuration names its files without a directory, so the mnemonic file has to lie beside
  // it in the scratch directory.
  std::filesystem::copy_file(testing_support::BinaryDir() / "MIRVA.MNE", scratch.path() / "MIRVA.MNE");
  // $8000 bytes fill the addresses $0 to $7fff exactly, which puts the last vector on the last two
  // bytes of the image.
  std::vector<std::uint8_t> image(0x8000, 0x9d);  // NOP
  for (int i = 0; i < 6; ++i) {
    image[0x0100 + i] = 0x80;  // RTI
    // Vectors are stored high byte first. For i = 3 the bytes at $7ff8 and $7ff9 are 01 03, which
    // lead to the RTI at $0103.
    image[0x7ff2 + 2 * i] = 0x01;
    image[0x7ff3 + 2 * i] = static_cast<std::uint8_t>(i);
  }
  // The load takes three bytes, so the branch stands at $7fe3; its offset $fe is -2 from the next
  // address $7fe5 and leads back to itself. The load reads $7ffe, so an operand near the top of
  // memory is covered too.
  const std::vector<std::uint8_t> reset = {0xc6, 0x7f, 0xfe, 0x20, 0xfe};  // lda $7ffe, bra *
  std::copy(reset.begin(), reset.end(), image.begin() + 0x7fe0);
  // The seventh vector, $7fe0, points to the routine just copied.
  image[0x7ffe] = 0x7f;
  image[0x7fff] = 0xe0;
  testing_support::WriteBytes(scratch.path() / "PART.BIN", image);
  testing_support::WriteFile(scratch.path() / "PART.CFG",
                             "MaxAddr = $7fff\r\nOrg = 0\r\nInputFile = PART.BIN\r\n"
                             "MnemonicFile = MIRVA.MNE\r\nOutputFile = PART.OUT\r\n"
                             "InterruptTable = $7ff2-$7fff\r\n");
  auto console = common::VirtualConsole::Create();
  MirvaState state(*console);
  EXPECT_EQ(RunMirva(state, "PART.CFG"), 0);
  EXPECT_NE(console->Transcript().find("Speicher von $0 bis $7FFF geladen."), std::string::npos);

  const std::string listing = testing_support::ReadFile(scratch.path() / "PART.OUT");
  std::vector<std::string> wanted = {
      ";      Interrupt Table\r\n;      Length: 7 word\r\n",
      "7ffe : 7fe0   dw $7fe0            ; %0111111111100000\r\n",
      "7fe0 : c67ffe lda $7ffe           ; Akku laden\r\n",
      "7fe3 : 20fe   bra $7fe3           ; Verzweige immer\r\n",
      "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten\r\n",
  };
  for (int i = 0; i < 6; ++i) {
    // One decimal digit is enough for the last place, as i ends at 5; the targets run from "0100"
    // to "0105".
    const std::string target = "010" + std::to_string(i);
    wanted.push_back(common::HexDigits(0x7ff2 + 2 * i, 4) + " : " + target + "   dw $" + target +
                     "            ; %000000010000" + common::BinDigits(i, 4) + "\r\n");
    wanted.push_back(target + " : 80     rti                 ; Rueckkehr aus dem Interrupt\r\n");
  }
  // Each line is searched for on its own, so the test fixes the wording and columns of the listing
  // but not the order of these lines.
  for (const std::string& line : wanted) EXPECT_NE(listing.find(line), std::string::npos) << line;
  EXPECT_EQ(listing.find("??"), std::string::npos);
}

}  // namespace
}  // namespace mirva
