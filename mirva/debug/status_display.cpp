// The status display in the lower part of the debug screen.
#include "mirva/debug/status_display.h"

#include "common/console/console.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/debug/status_lists.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

// The continuation rows of a list begin in column 1 and take up to 79
// characters, so that no row ends in the last column.
constexpr int kContinuationWidth = 79;

// The stack from the top down. The row is not cut into chunks: the console
// wraps it at the end of each row.
std::string StackLine(const MirvaState& state) {
  std::string line = "STACK    : ";
  int shown = 0;
  for (int i = state.addressTop; i >= 0 && shown < kShownStackEntries; --i, ++shown) {
    line += "$" + common::HexDigits(state.addressStack[static_cast<std::size_t>(i)], 4) + " ";
  }
  if (state.addressTop + 1 > kShownStackEntries) line += "...";
  return line;
}

// The label and the list in lines: the first takes the list's first chunk
// after the label, the others start in column 1.
void AddAttributeLines(std::vector<std::string>& lines, std::string_view label,
                       std::string_view list) {
  std::string line(label);
  int width = common::kConsoleColumns - 1 - static_cast<int>(label.size());
  do {
    const common::ListChunk chunk = common::NextListChunk(list, width);
    line += chunk.text;
    if (chunk.cut) line += '>';
    lines.push_back(std::move(line));
    line.clear();
    list.remove_prefix(chunk.rest);
    width = kContinuationWidth;
  } while (!list.empty());
}

// Writes the lines, each from column 1 and with a row end after it, into the
// text window that the cursor stands at the top of, as far as they stay in
// view: the console wraps a line after its 80th character, and the rows that
// would scroll out of the window above are left out, so that the window
// shows what writing every line would leave in it. A redirected output
// (the stream backend) receives every row it is written, so there every
// line is written, those that scroll out as well.
void WriteVisibleLines(common::Console& console, const std::vector<std::string>& lines,
                       int windowRows) {
  const auto rowsOf = [](const std::string& line) {
    return static_cast<int>(line.size()) / common::kConsoleColumns + 1;
  };
  int rows = 0;
  for (const std::string& line : lines) rows += rowsOf(line);
  // The row the cursor ends in is the window's last when the lines fill it.
  int hidden = console.Backend() == common::ConsoleBackend::Stream
                   ? 0
                   : std::max(0, rows - (windowRows - 1));
  for (const std::string& line : lines) {
    const int lineRows = rowsOf(line);
    if (hidden >= lineRows) {
      hidden -= lineRows;
      continue;
    }
    console.WriteLine(std::string_view(line).substr(
        static_cast<std::size_t>(hidden) * common::kConsoleColumns));
    hidden = 0;
  }
}

}  // namespace

void ShowStatusDisplay(MirvaState& state) {
  AttributeLists lists;
  ShowStatusDisplay(state, lists);
}

void ShowStatusDisplay(MirvaState& state, AttributeLists& attributeLists) {
  common::Console& console = state.console;
  const common::FrameScope frame(console);
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  console.SetTextWindow(kStatusAreaFirst, kStatusAreaLast);
  console.ClearScreen();
  std::vector<std::string> lines{StackLine(state)};
  const AttributeLists::Lists& lists = attributeLists.Update(state);
  for (std::size_t row = 0; row < kAttributeRows.size(); ++row) {
    AddAttributeLines(lines, AttributeLabel(kAttributeRows[row]), lists[row]);
  }
  WriteVisibleLines(console, lines, kStatusAreaLast - kStatusAreaFirst + 1);
  console.SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
  console.MoveCursor(row, column);
}

void LeaveDebugScreen(common::Console& console) {
  console.SetTextWindow(1, console.Rows());
  console.MoveCursor(kStatusAreaLast, 1);
  console.LineEnd();
}

}  // namespace mirva
