// The input cycle of the viewer and the full redraw.
#include "pexo/viewer/command_loop.h"

#include "common/console/small_terminal.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "pexo/viewer/commands.h"
#include "pexo/viewer/key_commands.h"
#include "pexo/viewer/line_editor.h"
#include "pexo/viewer/screen_layout.h"
#include "pexo/viewer/search.h"
#include "pexo/viewer/windows.h"

#include <algorithm>
#include <string_view>

namespace pexo {
namespace {

using common::kConsoleColumns;

// Blank fill, 79 columns, 256 characters, all classes, letters lowered
// except inside the double quotes of a search.
constexpr EditorOptions kCommandInput{.keepsCase = InSearchText};

void ShowMessageLine(PexoState& state, int row) {
  std::string line = state.pendingMessage.substr(0, kConsoleColumns);
  line.resize(kConsoleColumns, ' ');
  state.console.WriteAt(row, 1, line, common::kLightGrey, common::kBlack);
  state.pendingMessage.clear();
}

// The range the loader filled: from Org for a raw file, from the lowest
// record address for a record file.
std::string LoadedMessage(const PexoState& state) {
  const std::int64_t end = static_cast<std::int64_t>(state.image.start) + state.image.fileLength - 1;
  return "Speicher von $" + common::HexText(state.image.start) + " bis $" +
         common::HexText(static_cast<std::int32_t>(end)) + " geladen";
}

bool FitsTheViewer(int rows, int columns) {
  return rows >= kMinimumRows && columns >= kMinimumColumns;
}

void React(PexoState& state, const EditOutcome& input) {
  const common::Key& key = input.key;
  if (key == common::SpecialKey(common::kScanResize)) {
    AdaptToTerminalSize(state);
    return;
  }
  if (key.IsSpecial()) {
    HandleSpecialKey(state, key);
    return;
  }
  if (key.ch == common::kKeyEscape) Quit(state);
  switch (key.ch) {
    case common::kKeyReturn:
      ExecuteCommandLine(state, input.text);
      return;
    case common::kKeyTab:
      if (!key.ctrl) return;  // a new input cycle; CTRL+TAB is another key
      state.pendingMessage = kUnassignedKeyMessage;
      return;
    default:
      state.pendingMessage = kUnassignedKeyMessage;
      state.inputText.clear();
      state.inputCursor = 0;
      return;
  }
}

}  // namespace

void RunCommandLoop(PexoState& state) {
  // Everything drawn between two key waits reaches the terminal as one
  // write (each wait presents the frame), so a held key redraws without
  // flicker.
  const common::FrameScope frame(state.console);
  FullRedraw(state);
  while (true) InputCycle(state);
}

void InputCycle(PexoState& state) {
  common::Console& console = state.console;
  const ScreenLayout layout = LayoutOf(state);
  ShowMessageLine(state, layout.MessageRow());
  console.WriteAt(layout.InputRow(), 1, ">", common::kLightGrey, common::kBlack);
  console.MoveCursor(layout.InputRow(), 2);
  const EditOutcome input = Edit(console, kCommandInput, state.inputText, state.inputCursor);
  state.inputText = input.text;
  state.inputCursor = input.cursor;
  React(state, input);
}

void FullRedraw(PexoState& state) {
  DrawScreen(state);
  state.pendingMessage = LoadedMessage(state);
  if (state.firstDraw) {
    state.pendingMessage += " - F1 fuer Hilfe druecken!";
    state.firstDraw = false;
  }
  state.inputText.clear();
  state.inputCursor = 0;
}

void AdaptToTerminalSize(PexoState& state) {
  common::Console& console = state.console;
  while (true) {
    const auto [rows, columns] = console.TerminalSize();
    const bool sameSize = rows == console.Rows() && columns == console.Columns();
    if (sameSize && FitsTheViewer(rows, columns)) return;  // the next frame sends every cell
    if (!sameSize) console.Resize(rows, columns);
    if (FitsTheViewer(rows, columns)) {
      state.unassembleHeight = std::clamp(state.unassembleHeight, kMinimumUnassembleHeight,
                                          MaximumUnassembleHeight(rows));
      FullRedraw(state);
      return;
    }
    common::ShowTerminalTooSmall(console, "Das Terminal ist kleiner als 80 x 25 Zeichen.");
    for (common::Key key = console.WaitKey(); key != common::SpecialKey(common::kScanResize);
         key = console.WaitKey()) {
      if (key == common::CharKey(common::kKeyEscape)) Quit(state);
    }
  }
}

void Quit(PexoState& state) {
  common::Console& console = state.console;
  console.SetColours(common::kLightGrey, common::kBlack);
  console.ClearScreen();
  console.LineEnd();
  console.WriteLine("Auf Wiedersehen!");
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace pexo
