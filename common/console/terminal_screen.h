// What the terminal shows, as far as the program knows, and the ANSI/VT bytes
// that change it. Every change to the terminal goes through here, so that a
// frame can send only the cells that differ from what the terminal shows.
#pragma once

#include "common/console/console.h"

#include <string>

namespace common {

class TerminalScreen {
 public:
  // A terminal of `rows` rows with unknown content, no scroll region, the
  // cursor visible in the terminal's own shape at row, column.
  TerminalScreen(int rows, int row, int column);

  // Changes sent at once, each following the model.
  void Put(int row, int column, const Cell& cell);
  // The cursor goes from row `from` to column 1 of row `to`, the scroll
  // region scrolling up when `scrolled`; the new row takes the colours.
  void EndRow(int from, int to, bool scrolled, int foreground, int background);
  void MoveTo(int row, int column);
  void ClearRows(int first, int last, int foreground, int background);
  void SetRegion(int first, int last);  // homes the terminal's cursor
  bool RegionKnown() const { return regionFirst_ > 0; }
  void ShowCursor(bool visible);
  void SetBlockCursor(bool block);
  void Bell();

  // The bytes that make the terminal show the model: the scroll region if it
  // differs, the cells that differ, then the cursor's shape, position and
  // visibility.
  void ShowModel(const Console& model);
  // The cursor to where the model has it.
  void PlaceCursor(int row, int column);
  // The terminal's size changed: nothing of what it shows is known any more.
  void Forget();
  // The terminal has `rows` rows and `columns` columns now: it is cleared,
  // and what is drawn from now on stays within the columns.
  void Resize(int rows, int columns);
  // Colours, scroll region, cursor shape and visibility back to the
  // terminal's own, the cursor at row, column.
  void Restore(int row, int column);

  std::string TakeOutput();
  std::size_t PendingBytes() const { return out_.size(); }

 private:
  void WriteCell(const Cell& cell);
  void UseColours(int foreground, int background);
  void SendCursorVisibility(bool visible);
  void SendCursorShape(bool block);

  int rows_;
  int columns_ = kConsoleColumns;  // cells beyond these are not sent
  CellGrid shadow_;
  std::string out_;
  int row_;  // where the terminal's cursor stands; column 81 after the last column
  int column_;
  int foreground_ = -1;  // colours last sent; -1 the terminal's own or unknown
  int background_ = -1;
  int regionFirst_ = 1;  // the scroll region; 0 when unknown
  int regionLast_;
  bool regionSet_ = false;  // a region was ever sent, so the end resets it
  bool cursorVisible_ = true;
  bool blockCursor_ = false;
  bool visibilityKnown_ = true;
  bool shapeKnown_ = true;
  bool shapeSet_ = false;  // a cursor shape was ever sent
};

}  // namespace common
