// The terminal's shadow and its bytes. Sequences written here:
//   ESC [ r ; c H        cursor to row r, column c
//   ESC [ 0 ; fg ; bg m  colours (30-37/90-97 on 40-47/100-107), ESC [ 0 m the terminal's own
//   ESC [ 2 J, ESC [ 2 K clear the screen, clear a row (in the current background)
//   ESC [ t ; b r        scroll region (the text window), ESC [ r the whole screen
//   ESC [ ? 25 h / l     show / hide the cursor
//   ESC [ 2 SP q, ESC [ 0 SP q  block cursor, the terminal's own cursor
//   CR LF, CR            to the next row (at the bottom of the scroll region it
//                        scrolls), to column 1 of the row
//   BEL                  the beep
// A cell is written only by its glyph at a known cursor position; the
// terminal's own wrap after the last column is never relied on.
#include "common/console/terminal_screen.h"

#include "common/host/cp437.h"

#include <algorithm>
#include <cstring>
#include <array>

namespace common {
namespace {

// ANSI colour number of each of the eight DOS base colours.
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A cell the terminal shows something unknown in; it looks like no cell of
// the model.
constexpr Cell kUnknown{'\0', 0xFF, 0xFF};

// Identical cells between two changes of a row are written again rather than
// jumped over when there are at most this many: shorter than a cursor move.
constexpr int kMaxBridge = 3;

const std::string& Glyph(char ch) {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int byte = 0; byte < 256; ++byte) table[byte] = Cp437Glyph(static_cast<char>(byte));
    return table;
  }();
  return glyphs[static_cast<unsigned char>(ch)];
}

// A blank shows only its background.
bool LooksSame(const Cell& shown, const Cell& wanted) {
  return shown.ch == wanted.ch && shown.background == wanted.background &&
         (wanted.ch == ' ' || shown.foreground == wanted.foreground);
}

void AppendNumber(std::string& out, int number) { out += std::to_string(number); }

// ESC [ first ; second final
void AppendPairSequence(std::string& out, int first, int second, char final) {
  out += "\x1b[";
  AppendNumber(out, first);
  out += ';';
  AppendNumber(out, second);
  out += final;
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int row, int column)
    : rows_(rows),
      shadow_(rows, kUnknown),
      row_(row),
      column_(column),
      regionLast_(rows) {}

void TerminalScreen::UseColours(int foreground, int background) {
  if (foreground == foreground_ && background == background_) return;
  out_ += "\x1b[0;";
  AppendNumber(out_, (foreground >= 8 ? 90 : 30) + kAnsiOfDos[foreground & 7]);
  out_ += ';';
  AppendNumber(out_, (background >= 8 ? 100 : 40) + kAnsiOfDos[background & 7]);
  out_ += 'm';
  foreground_ = foreground;
  background_ = background;
}

// At the cursor, which stays in its row (past the last column it stands on
// column 81, the terminal's pending wrap).
void TerminalScreen::WriteCell(const Cell& cell) {
  if (cell.ch != ' ' || cell.background != background_) {  // a blank's foreground does not show
    UseColours(cell.foreground, cell.background);
  }
  out_ += Glyph(cell.ch);
  shadow_.At(row_, column_) = cell;
  ++column_;
}

void TerminalScreen::Put(int row, int column, const Cell& cell) {
  if (row != row_ || column != column_) MoveTo(row, column);
  WriteCell(cell);
}

void TerminalScreen::EndRow(int from, int to, bool scrolled, int foreground, int background) {
  if (row_ != from) MoveTo(from, 1);
  UseColours(foreground, background);  // a scrolled-in row takes the current background
  out_ += (scrolled || to != from) ? "\r\n" : "\r";
  if (scrolled) shadow_.ScrollUp(regionFirst_, regionLast_, MakeCell(' ', foreground, background));
  row_ = to;
  column_ = 1;
}

void TerminalScreen::MoveTo(int row, int column) {
  AppendPairSequence(out_, row, column, 'H');
  row_ = row;
  column_ = column;
}

void TerminalScreen::PlaceCursor(int row, int column) {
  if (row != row_ || column != column_) MoveTo(row, column);
}

void TerminalScreen::ClearRows(int first, int last, int foreground, int background) {
  UseColours(foreground, background);
  if (first == 1 && last == rows_) {
    out_ += "\x1b[2J";
  } else {
    for (int row = first; row <= last; ++row) {
      MoveTo(row, 1);
      out_ += "\x1b[2K";
    }
  }
  shadow_.FillRows(first, last, MakeCell(' ', foreground, background));
}

void TerminalScreen::SetRegion(int first, int last) {
  if (first == 1 && last == rows_) {
    out_ += "\x1b[r";
  } else {
    AppendPairSequence(out_, first, last, 'r');
  }
  regionFirst_ = first;
  regionLast_ = last;
  regionSet_ = true;
  row_ = 1;
  column_ = 1;
}

void TerminalScreen::SendCursorVisibility(bool visible) {
  out_ += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursorVisible_ = visible;
  visibilityKnown_ = true;
}

void TerminalScreen::SendCursorShape(bool block) {
  out_ += block ? "\x1b[2 q" : "\x1b[0 q";
  blockCursor_ = block;
  shapeKnown_ = true;
  shapeSet_ = true;
}

void TerminalScreen::ShowCursor(bool visible) { SendCursorVisibility(visible); }
void TerminalScreen::SetBlockCursor(bool block) { SendCursorShape(block); }
void TerminalScreen::Bell() { out_ += '\a'; }

void TerminalScreen::ShowModel(const Console& model) {
  if (regionFirst_ != model.TextWindowFirst() || regionLast_ != model.TextWindowLast()) {
    SetRegion(model.TextWindowFirst(), model.TextWindowLast());
  }
  const int rows = std::min(rows_, model.Rows());
  for (int row = 1; row <= rows; ++row) {
    // A row whose cells are the ones shown, byte for byte, needs nothing.
    if (std::memcmp(&shadow_.At(row, 1), &model.CellAt(row, 1),
                    static_cast<std::size_t>(columns_) * sizeof(Cell)) == 0) {
      continue;
    }
    for (int column = 1; column <= columns_; ++column) {
      const Cell& wanted = model.CellAt(row, column);
      if (LooksSame(shadow_.At(row, column), wanted)) continue;
      if (cursorVisible_ || !visibilityKnown_) SendCursorVisibility(false);  // no flicker while drawing
      if (row == row_ && column_ < column && column - column_ <= kMaxBridge) {
        while (column_ < column) WriteCell(model.CellAt(row, column_));
      } else if (row != row_ || column != column_) {
        MoveTo(row, column);
      }
      WriteCell(wanted);
    }
  }
  if (blockCursor_ != model.BlockCursor() || !shapeKnown_) SendCursorShape(model.BlockCursor());
  PlaceCursor(model.CursorRow(), model.CursorColumn());
  if (cursorVisible_ != model.CursorVisible() || !visibilityKnown_) {
    SendCursorVisibility(model.CursorVisible());
  }
}

void TerminalScreen::Forget() {
  shadow_.FillRows(1, rows_, kUnknown);
  row_ = 0;
  column_ = 0;
  foreground_ = background_ = -1;
  regionFirst_ = regionLast_ = 0;
  visibilityKnown_ = shapeKnown_ = false;
}

void TerminalScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = std::clamp(columns, 1, kConsoleColumns);
  shadow_ = CellGrid(rows, kUnknown);
  Forget();
  out_ += "\x1b[0m\x1b[r\x1b[2J";  // the terminal's own colours, no region, nothing left over
}

void TerminalScreen::Restore(int row, int column) {
  out_ += "\x1b[0m";
  foreground_ = background_ = -1;
  if (regionSet_) {
    out_ += "\x1b[r";
    MoveTo(row, column);
  }
  if (shapeSet_) out_ += "\x1b[0 q";
  out_ += "\x1b[?25h";
}

std::string TerminalScreen::TakeOutput() {
  std::string out;
  out.swap(out_);
  return out;
}

}  // namespace common
