// The screen of a terminal that is too small, and the way back.
#include "common/console/small_terminal.h"

#include <algorithm>
#include <vector>

namespace common {
namespace {

// What the screen showed, to show it again.
struct ScreenCopy {
  int rows = 0;
  // Row after row, kConsoleColumns cells each; RestoreScreen computes its index from this order.
  std::vector<Cell> cells;
  int windowFirst = 1;
  int windowLast = 1;
  int cursorRow = 1;
  int cursorColumn = 1;
  int foreground = kLightGrey;
  int background = kBlack;
  bool cursorVisible = true;
  bool blockCursor = false;
};

ScreenCopy CopyScreen(const Console& console) {
  ScreenCopy copy;
  copy.rows = console.Rows();
  for (int row = 1; row <= copy.rows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) copy.cells.push_back(console.CellAt(row, column));
  }
  copy.windowFirst = console.TextWindowFirst();
  copy.windowLast = console.TextWindowLast();
  copy.cursorRow = console.CursorRow();
  copy.cursorColumn = console.CursorColumn();
  copy.foreground = console.Foreground();
  copy.background = console.Background();
  copy.cursorVisible = console.CursorVisible();
  copy.blockCursor = console.BlockCursor();
  return copy;
}

void RestoreScreen(Console& console, const ScreenCopy& copy) {
  // The console may have fewer rows now than when the copy was made; the rows beyond the smaller
  // count are left out.
  const int rows = std::min(copy.rows, console.Rows());
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) {
      // Rows and columns count from 1, the vector from 0: row 2, column 3 is index 82.
      const Cell& cell = copy.cells[static_cast<std::size_t>((row - 1) * kConsoleColumns + column - 1)];
      console.WriteAt(row, column, std::string_view(&cell.ch, 1), cell.foreground, cell.background);
    }
  }
  // The copied window may reach below the last row of a console that has shrunk, so its end is cut
  // to the rows there are.
  console.SetTextWindow(copy.windowFirst, std::min(copy.windowLast, console.Rows()));
  console.MoveCursor(copy.cursorRow, copy.cursorColumn);
  console.SetColours(copy.foreground, copy.background);
  console.ShowCursor(copy.cursorVisible);
  console.SetBlockCursor(copy.blockCursor);
}

bool LargeEnough(std::pair<int, int> size, int rows, int columns) {
  return size.first >= rows && size.second >= columns;
}

}  // namespace

void ShowTerminalTooSmall(Console& console, std::string_view text) {
  const int width = std::min(console.Columns(), kConsoleColumns);
  // With 80 columns and a text of 20 characters the column is 31, which leaves 30 free on each
  // side. A text wider than the terminal would give a column below 1 and starts in column 1
  // instead.
  const int column = std::max(1, (width - static_cast<int>(text.size())) / 2 + 1);
  console.SetColours(kLightGrey, kBlack);
  console.ClearRows(1, console.Rows());
  console.WriteAt((console.Rows() + 1) / 2, column, text, kLightGrey, kBlack);
  console.MoveCursor(1, 1);
}

std::optional<Key> HoldWhileTooSmall(Console& console, int rows, int columns,
                                     std::string_view text) {
  std::pair<int, int> size = console.TerminalSize();
  if (LargeEnough(size, rows, columns)) return std::nullopt;  // the next frame sends every cell
  const FrameScope frame(console);
  // The copy has to be made before the loop, whose first turn resizes and clears the console.
  const ScreenCopy copy = CopyScreen(console);
  std::optional<Key> escape;
  while (!LargeEnough(size, rows, columns) && !escape) {
    // The resize comes first because the notice is placed by the console's rows and columns.
    console.Resize(size.first, size.second);
    ShowTerminalTooSmall(console, text);
    // Only the resize notice or ESC ends this loop; other keys are read and dropped. After a
    // resize the outer loop measures again and, if the terminal is still too small, centres the
    // text anew.
    for (Key key = console.WaitKey(); key != SpecialKey(kScanResize); key = console.WaitKey()) {
      if (key == CharKey(kKeyEscape)) {
        escape = key;
        break;
      }
    }
    size = console.TerminalSize();
  }
  // Both ways out pass here. After ESC the terminal may still be too small, and the screen is then
  // restored as far as the console's rows go.
  console.Resize(size.first, size.second);
  RestoreScreen(console, copy);
  return escape;
}

}  // namespace common
