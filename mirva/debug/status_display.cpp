// The status display in the lower part of the debug screen.
#include "mirva/debug/status_display.h"

#include "common/instruction/formatter.h"
#include "mirva/debug/status_lists.h"

#include <string>

namespace mirva {
namespace {

// The continuation rows of a list begin in column 1 and take up to 79
// characters, so that no row ends in the last column.
constexpr int kContinuationWidth = 79;

// The stack from the top down. The row is not cut into chunks: the console
// wraps it at the end of each row.
void WriteStackLine(MirvaState& state) {
  std::string line = "STACK    : ";
  int shown = 0;
  for (int i = state.addressTop; i >= 0 && shown < kShownStackEntries; --i, ++shown) {
    line += "$" + common::HexDigits(state.addressStack[static_cast<std::size_t>(i)], 4) + " ";
  }
  if (state.addressTop + 1 > kShownStackEntries) line += "...";
  state.console.WriteLine(line);
}

void WriteAttributeRow(common::Console& console, std::string_view label, std::string list) {
  console.Write(label);
  int width = common::kConsoleColumns - console.CursorColumn();
  do {
    console.WriteLine(common::TakeListChunk(list, width));
    width = kContinuationWidth;
  } while (!list.empty());
}

}  // namespace

void ShowStatusDisplay(MirvaState& state) {
  common::Console& console = state.console;
  const common::FrameScope frame(console);
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  console.SetTextWindow(kStatusAreaFirst, kStatusAreaLast);
  console.ClearScreen();
  WriteStackLine(state);
  for (const AttributeRow& attributeRow : kAttributeRows) {
    WriteAttributeRow(console, AttributeLabel(attributeRow), AttributeList(state, attributeRow));
  }
  console.SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
  console.MoveCursor(row, column);
}

void LeaveDebugScreen(common::Console& console) {
  console.SetTextWindow(1, console.Rows());
  console.MoveCursor(kStatusAreaLast, 1);
  console.LineEnd();
}

}  // namespace mirva
