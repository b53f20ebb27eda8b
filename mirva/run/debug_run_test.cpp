// Runs in debug mode on a console of 50 rows: the split screen, single
// stepping and the run with display, the breakpoint, the status-dump offers.
#include "common/host/program_end.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/run/run_driver.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mirva {
namespace {

using common::CharKey;

// $0000 lda #$05 / $0002 sta $80 / $0004 bsr $0008 / $0006 bra $0006 / $0008 rts
const std::vector<std::uint8_t> kProgram = {0xa6, 0x05, 0xb7, 0x80, 0xad, 0x02, 0x20, 0xfe, 0x81};

const std::string kLine0 = "0000 : a605   lda #$05            ; Akku laden";
const std::string kLine2 = "0002 : b780   sta $80             ; Akku speichern";
// The offset counts from the next instruction: $0006 + 2 gives $0008.
const std::string kLine4 = "0004 : ad02   bsr $0008           ; Unterprogramm aufrufen (relativ)";
// The offset $fe is -2, so from $0008 the branch leads back to $0006 itself. That is why the trace
// meets a known address here and goes on with the stack.
const std::string kLine6 = "0006 : 20fe   bra $0006           ; Verzweige immer";
const std::string kLine8 = "0008 : 81     rts                 ; Rueckkehr aus dem Unterprogramm";
// There is no line break at the end, because the answer, "Ja" or "Nein", follows on the same row.
const std::string kQuestion =
    "Soll der aktuelle Status in einem Debuglisting gespeichert werden? [J/N] ";
const std::string kSeparator(80, '\xc4');
// The last line of the debug-mode explanation and the empty line after it.
const std::string kExplanationEnd = "ESC ........ Durchlauf ohne Anzeige bis Ende der Analyse\n\n";

struct DebugRun {
  // A run of T.CFG with these lines after the image, on 50 rows.
  int Start(const std::string& lines, const std::vector<common::Key>& keys) {
    testing_support::WriteBytes(scratch.path() / "T.BIN", kProgram);
    testing_support::WriteFile(
        scratch.path() / "T.CFG",
        "MaxAddr = $ff\r\nInputFile = T.BIN\r\nOutputFile = T.OUT\r\n" + lines);
    // The keys have to be queued before the run, since the test gets control back only when the
    // run is over.
    console->QueueKeys(keys);
    try {
      return RunMirva(state, "T.CFG");
    } catch (const common::ProgramEnd& end) {
      // An end by exception gives its exit code like a plain return, so tests check both in the
      // same way.
      return end.exitCode;
    }
  }

  std::string Transcript() const { return console->Transcript(); }
  std::string Row(int row) const {
    std::string text = console->RowText(row);
    // Trailing blanks are cut off. On a blank row find_last_not_of gives npos, and npos + 1 wraps
    // to 0, so the whole text is erased and the result is "".
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::string SavedStatus() const {
    return testing_support::ReadFile(scratch.path() / "MIRVA.STA");
  }

  testing_support::ScratchDirectory scratch;
  std::unique_ptr<common::VirtualConsole> console = common::VirtualConsole::Create(50);
  // This must stay below console: members are initialised in the order they are declared, and this
  // one dereferences that pointer.
  MirvaState state{*console};
};

// The texts stand in the transcript in this order, with anything between them.
void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& texts) {
  std::size_t pos = 0;
  for (const std::string& text : texts) {
    const std::size_t found = transcript.find(text, pos);
    // ASSERT_NE leaves only this helper, so the first missing text ends the search while the
    // calling test goes on with its other checks.
    ASSERT_NE(found, std::string::npos)
        << "missing after position " << pos << ": " << text << "\n--- transcript ---\n"
        << transcript;
    // The search goes on behind the match, so a text listed twice must also occur twice, as the
    // question does when it is offered before and after the analysis.
    pos = found + text.size();
  }
}

bool Contains(const std::string& transcript, const std::string& text) {
  return transcript.find(text) != std::string::npos;
}

TEST(DebugRun, SingleStepsEveryInstructionAndSavesTheStatusAfterStepOneAndAfterStepTwo) {
  DebugRun run;
  // The first two keys answer the offer and the wait after the save. The next four serve the waits
  // of five traced instructions, with blank, Return and x all stepping on. The last two belong to
  // the second offer, which takes a capital J as well.
  EXPECT_EQ(run.Start("JsrAddr = $0\r\nDebug = on\r\n",
                      {CharKey('j'), CharKey(common::kKeyReturn),  // the first offer
                       CharKey(' '), CharKey(common::kKeyReturn), CharKey(' '), CharKey('x'),
                       CharKey('J'), CharKey('x')}),  // the second offer
            0);
  // The trace lines; the status display writes its rows in between.
  ExpectInOrder(
      run.Transcript(),
      {"Speicher von $0 bis $8 geladen.\n\n"
       "Ich habe die Konfigurationsdatei gelesen und beginne gleich mit\n"
       "der Analyse des Programms.\n\n" +
           kQuestion + "Ja\nIch lege das Debuglisting MIRVA.STA an..ok.\nBitte Taste druecken.\n",
       "Schritt 2: Programm analysieren\n",
       kExplanationEnd + "Ich hole die Adresse $0 vom Stack.\n" + kLine0 + "\n",
       "\n" + kLine2 + "\n", "\n" + kLine4 + "\nIch bringe die Adresse $8 auf den Stack.\n",
       "\n" + kLine6 +
           "\nAuf Adresse $0006 war ich schon einmal.\nIch hole die Adresse $8 vom Stack.\n",
       "\n" + kLine8 + "\nDer Stack ist leer.\nEnde der Programmanalyse.\n",
       "\n" + kQuestion +
           "Ja\nIch lege das Debuglisting MIRVA.STA an..ok.\nBitte Taste druecken.\n\n"
           "Schritt 3: Unlogische Doppelbelegungen finden\n",
       "Das Ausgabelisting wurde in die Datei T.OUT gespeichert."});
  // The split, four waits and the end of the analysis each refreshed the status.
  EXPECT_EQ(run.console->PresentCount(), 6);
  // The second status replaced the first.
  EXPECT_NE(
      run.SavedStatus().find("\r\nAusgegeben von MIRVA.EXE nach der Analyse des Programms\r\n"),
      std::string::npos);

  // At the end the screen scrolled up a row, so that the cursor stands below
  // the status area: the steps 3 to 5 in the trace area, the separator, the
  // status at the end of the analysis.
  bool stepFiveShown = false;
  // The step's row is left open: it may stand anywhere in the 14 rows above the separator.
  for (int row = 1; row <= 14; ++row)
    stepFiveShown |= run.Row(row) == "Schritt 5: Ausgabelisting generieren";
  EXPECT_TRUE(stepFiveShown);
  EXPECT_EQ(run.Row(15), kSeparator);
  // The values follow from kProgram: sta $80 gives WRITEBYTE, bra gives BRXTARGET $6, bsr gives
  // BSRPROC $8 and JsrAddr gives JSRPROC $0. The nine bytes of the image are all code, and the
  // rest up to MaxAddr is EXCLUDE. STACK is empty because both addresses were taken off again.
  const std::vector<std::string> status = {
      "STACK    :",   "EXCLUDE    : $9-$ff", "TABLESTART :",     "BYTETABLE  :",  "WORDTABLE  :",
      "STRING     :", "JMPTBTARGET:",        "JSRTBPROC  :",     "READBYTE :",    "WRITEBYTE: $80",
      "READBIT  :",   "WRITEBIT :",          "CODE     : $0-$8", "BRXTARGET: $6", "BSRPROC  : $8",
      "JMPTARGET:",   "JSRPROC  : $0"};
  // The 17 entries fill rows 16 to 32.
  for (std::size_t i = 0; i < status.size(); ++i)
    EXPECT_EQ(run.Row(16 + static_cast<int>(i)), status[i]);
  EXPECT_EQ(run.Row(50), "");
  EXPECT_EQ(run.console->CursorRow(), 50);
  EXPECT_EQ(run.console->CursorColumn(), 1);
  // The text window covers the whole screen again, so later output is not held in the trace area.
  EXPECT_EQ(run.console->TextWindowFirst(), 1);
  EXPECT_EQ(run.console->TextWindowLast(), 50);
}

TEST(DebugRun, BackspaceRunsOnWithDisplayWithoutWaitingAndEscRunsSilentlyToTheEnd) {
  DebugRun shown;
  // The blank steps from $0 to $2 and Backspace is pressed at the second wait; $4, $6 and $8 then
  // appear without further keys. No key is queued for the second offer, which is expected to end
  // in "Nein".
  shown.Start("JsrAddr = $0\r\nDebug = on\r\n",
              {CharKey('n'), CharKey(' '), CharKey(common::kKeyBackspace)});
  ExpectInOrder(shown.Transcript(), {kQuestion + "Nein\n", kLine0, kLine2, kLine4, kLine6, kLine8,
                                     "Ende der Programmanalyse.\n", kQuestion + "Nein\n"});

  DebugRun silent;
  silent.Start("JsrAddr = $0\r\nDebug = on\r\n",
               {CharKey('n'), CharKey(' '), CharKey(common::kKeyEscape)});
  ExpectInOrder(silent.Transcript(), {kLine0, kLine2 + "\n", "\nEnde der Programmanalyse.\n",
                                      "\n" + kQuestion + "Nein\n\nSchritt 3"});
  // Escape came at the wait after $2, so $4 is the first instruction that must not show. The end
  // message and the offer appear all the same.
  EXPECT_FALSE(Contains(silent.Transcript(), kLine4));
}

TEST(DebugRun, ABreakpointThatIsReachedStartsSingleSteppingThereAndEndsWithTheOffer) {
  DebugRun run;
  // Without Debug = on there is no offer before the analysis, so the keys begin with the waits:
  // three instructions shown from $4 on take two, and n answers the offer at the end.
  run.Start("JsrAddr = $0\r\nBreakpoint = $4\r\n", {CharKey(' '), CharKey(' '), CharKey('n')});
  const std::string transcript = run.Transcript();
  EXPECT_FALSE(Contains(transcript, "Ich habe die Konfigurationsdatei gelesen"));
  // The instructions before the breakpoint are traced without display, and so are the stack
  // messages that belong to them.
  EXPECT_FALSE(Contains(transcript, "0000 : ") || Contains(transcript, "0002 : ") ||
               Contains(transcript, "Ich hole die Adresse $0"));
  ExpectInOrder(transcript,
                {"Schritt 2: Programm analysieren\n",
                 kExplanationEnd + kLine4 + "\nIch bringe die Adresse $8 auf den Stack.\n",
                 "\n" + kLine6 + "\n", "\n" + kLine8 + "\n", "Ende der Programmanalyse.\n",
                 "\n" + kQuestion + "Nein\n\nSchritt 3"});
}

TEST(DebugRun, ABreakpointNeverReachedSplitsTheScreenButShowsNothingMore) {
  DebugRun run;
  // $f0 lies within MaxAddr but outside the code at $0 to $8, so the trace never gets there. No
  // keys are queued because nothing should wait.
  run.Start("JsrAddr = $0\r\nBreakpoint = $f0\r\n", {});
  ExpectInOrder(run.Transcript(),
                {"Schritt 2: Programm analysieren\n",
                 kExplanationEnd + "Schritt 3: Unlogische Doppelbelegungen finden\n"});
  EXPECT_FALSE(Contains(run.Transcript(), "Ende der Programmanalyse."));
  EXPECT_FALSE(Contains(run.Transcript(), kQuestion));
  // The first status display, shifted up a row at the end.
  EXPECT_EQ(run.Row(15), kSeparator);
  // The start address is still on the stack and CODE is empty: this is the state before the first
  // instruction, not refreshed since.
  EXPECT_EQ(run.Row(16), "STACK    : $0000");
  EXPECT_EQ(run.Row(28), "CODE     :");
  EXPECT_EQ(run.Row(32), "JSRPROC  : $0");
}

TEST(DebugRun, ABreakpointOfZeroSplitsNoScreenButStillStopsAtAddressZero) {
  DebugRun run;
  // All five instructions are shown, which takes four blanks; n answers the offer at the end.
  run.Start("JsrAddr = $0\r\nBreakpoint = 0\r\n",
            {CharKey(' '), CharKey(' '), CharKey(' '), CharKey(' '), CharKey('n')});
  EXPECT_FALSE(Contains(run.Transcript(), "Bedienung des Disassemblers im Debugmodus:"));
  ExpectInOrder(run.Transcript(), {"Schritt 2: Programm analysieren\n" + kLine0, kLine8,
                                   "Ende der Programmanalyse.\n", kQuestion + "Nein\n"});
  for (int row = 1; row <= 50; ++row) EXPECT_NE(run.Row(row), kSeparator) << row;
}

TEST(DebugRun, ADefinitionErrorAfterTheImageIsLoadedOffersTheStatusWithoutWaiting) {
  DebugRun loaded;
  // $0-$2 is three bytes, an odd number, so the word table is refused and the run ends with exit
  // code 3.
  EXPECT_EQ(loaded.Start("JsrAddr = $0\r\nWords = $0-$2\r\n", {CharKey('j'), CharKey('x')}), 3);
  ExpectInOrder(loaded.Transcript(),
                {"\nFehler in Zeile 5 der Konfigurationsdatei T.CFG:\n"
                 "Words: Eine Worttabelle muss eine gerade Anzahl Bytes beinhalten!\n\n" +
                 kQuestion + "Ja\nIch lege das Debuglisting MIRVA.STA an..ok.\n"});
  EXPECT_TRUE(loaded.Transcript().ends_with("an..ok.\n"));
  EXPECT_EQ(loaded.console->PollKey(), CharKey('x'));  // no key wait after the save
  // The saved status names the stage it was taken in, here the reading of the configuration and
  // not the analysis.
  EXPECT_NE(loaded.SavedStatus().find("\r\nLesen der Konfigurationsdatei\r\n"), std::string::npos);

  DebugRun debugOn;
  EXPECT_EQ(debugOn.Start("Debug = on\r\nWords = $0-$2\r\n", {CharKey('n')}), 3);
  EXPECT_TRUE(debugOn.Transcript().ends_with(kQuestion + "Nein\n"));

  // Before the image there is no status to save.
  DebugRun early;
  // Start() would put InputFile ahead of the test's lines. Here JsrAddr has to come first, so the
  // files are written by hand.
  testing_support::WriteBytes(early.scratch.path() / "T.BIN", kProgram);
  testing_support::WriteFile(early.scratch.path() / "E.CFG",
                             "JsrAddr = $0\r\nInputFile = T.BIN\r\n");
  // If an offer were made by mistake, this j would accept it and leave a MIRVA.STA for the last
  // check to find.
  early.console->QueueKeys({CharKey('j')});
  try {
    RunMirva(early.state, "E.CFG");
    // Reached only when RunMirva returns normally; the run has to end by ProgramEnd.
    ADD_FAILURE() << "the run did not end";
  } catch (const common::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 8);
  }
  EXPECT_FALSE(Contains(early.Transcript(), kQuestion));
  EXPECT_FALSE(std::filesystem::exists(early.scratch.path() / "MIRVA.STA"));
}

}  // namespace
}  // namespace mirva
