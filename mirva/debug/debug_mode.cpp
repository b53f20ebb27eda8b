// The course of the debug mode through a run.
#include "mirva/debug/debug_mode.h"

#include "mirva/analysis/mirva_state.h"
#include "mirva/debug/debug_keys.h"
#include "mirva/debug/status_display.h"

#include <string>

namespace mirva {
namespace {

constexpr char kHorizontalLine = '\xc4';  // ─

// The screen with the separator row above the status display.
void DrawSeparator(common::Console& console) {
  // The cursor is read after the clearing and put back at the end, so that the next text begins
  // where the clearing left the cursor and not behind the separator.
  console.ClearScreen();
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  console.MoveCursor(kSeparatorRow, 1);
  console.Write(std::string(common::kConsoleColumns, kHorizontalLine));
  console.MoveCursor(row, column);
}

void WriteExplanation(common::Console& console) {
  console.LineEnd();
  console.WriteLine("Der Disassembler zeigt im Debugmodus an, welcher Befehl gerade analysiert");
  console.WriteLine("wird, welche Adressen vom Adressstack geholt oder auf diesen gesetzt werden");
  console.WriteLine("und ob bei der Anaylse Fehler und Warnungen gefunden werden. In der unteren");
  console.WriteLine("Bildschirmhaelfte werden alle bisher definierten Speicherbereiche ausgegeben.");
  console.LineEnd();
  console.WriteLine("Bedienung des Disassemblers im Debugmodus:");
  console.WriteLine("SPACE ...... einen Befehl weiter (alternativ RETURN)");
  console.WriteLine("BACKSPACE .. Durchlauf mit Anzeige (mit SPACE anhalten)");
  console.WriteLine("ESC ........ Durchlauf ohne Anzeige bis Ende der Analyse");
  console.LineEnd();
}

}  // namespace

// The offer of the dump comes first, because drawing the separator clears the screen. `state_` is
// not touched: it stays as it was until `Begin`.
void DebugMode::Prepare(MirvaState& state) {
  if (state.settings.debug.IsOn()) {
    state.console.WriteLine("Ich habe die Konfigurationsdatei gelesen und beginne gleich mit");
    state.console.WriteLine("der Analyse des Programms.");
    state.console.LineEnd();
    OfferStatusDump(state, "nach dem Lesen der Konfigurationsdatei", true);
  }
  if (!DebugScreenWanted(state.settings)) return;
  DrawSeparator(state.console);
  ShowStatus(state);
}

void DebugMode::Begin(MirvaState& state) {
  if (DebugScreenWanted(state.settings)) WriteExplanation(state.console);
  state_ = InitialDebugState(state.settings);
}

// Whatever the state was, the next `AfterStep` waits for a key.
void DebugMode::AtBreakpoint(MirvaState&) { state_ = DebugState::SingleStep; }

void DebugMode::AfterStep(MirvaState& state) {
  // Shown before the key is read, so that the display is up to date while the user decides.
  ShowStatus(state);
  // Only single step waits for a key; a running trace just looks whether one is there. Both return
  // the state for the next step.
  state_ = state_ == DebugState::SingleStep ? WaitDebugKey(state.console, state_)
                                            : PollDebugKey(state.console, state_);
}

void DebugMode::End(MirvaState& state, StepOutcome analysis) {
  // Set before the dump is offered, since `ReadWriteLeftOut` reads it during that call.
  analysisCut_ = analysis == StepOutcome::Cut;
  // Also true after a silent run, so the final status appears even when ESC had turned the display
  // off.
  if (state_ != DebugState::Off) {
    state.console.WriteLine("Ende der Programmanalyse.");
    ShowStatus(state);
    OfferStatusDump(state, "nach der Analyse des Programms", true);
    state.console.LineEnd();
  }
  state_ = DebugState::Off;
}

}  // namespace mirva
