// The device behind a console backend: it shows what the model changed and
// delivers the keys. The model (console.cpp) decides every cursor movement;
// a device only follows, and reads the model where it needs more.
#pragma once

#include "common/console/console.h"

#include <optional>
#include <string_view>
#include <utility>

namespace common {

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // The console whose model the device shows; set once, before any change.
  void Attach(const Console& console) { console_ = &console; }

  // The cursor position of the device when the console starts (1-based).
  virtual std::pair<int, int> InitialCursor() { return {1, 1}; }

  // A character was written at the cursor into the cell at row, column.
  virtual void Put(int row, int column, const Cell& cell) = 0;
  // Characters were written at the cursor into the cells first..last of the
  // row, one after the other, as Put would have had them one by one.
  virtual void PutRun(int row, int first, int last) {
    for (int column = first; column <= last; ++column) Put(row, column, model().CellAt(row, column));
  }
  // A character was written into the cell at row, column by a positioned
  // write; the cursor stays where it is.
  virtual void PutAt(int /*row*/, int /*column*/, const Cell& /*cell*/) {}
  // The cursor leaves row `from` for column 1 of row `to` after a line end or
  // after the 80th column; `scrolled` when the text window scrolls up for it
  // (then `to` == `from`), the new bottom row blank in the current colours.
  // Called before the model changes, so the row still holds its text.
  virtual void EndRow(int from, int to, bool scrolled, int foreground, int background) = 0;
  virtual void MoveCursor(int /*row*/, int /*column*/) {}
  virtual void ClearRows(int /*first*/, int /*last*/, int /*foreground*/, int /*background*/) {}
  // The text window changed; the cursor stands at row, column.
  virtual void SetTextWindow(int /*first*/, int /*last*/, int /*row*/, int /*column*/) {}
  virtual void ShowCursor(bool /*visible*/) {}
  virtual void SetBlockCursor(bool /*block*/) {}
  virtual void Beep() {}

  // The changes between the two calls are shown together when the frame is
  // presented (the model is complete by then).
  virtual void BeginFrame() {}
  virtual void PresentFrame() {}
  // Everything held back is shown, the cursor where the model has it
  // (before a key wait, at the end).
  virtual void Flush() {}
  // Before a key poll: what is finished is shown.
  virtual void FlushFinished() { Flush(); }

  virtual Key WaitKey() = 0;
  virtual std::optional<Key> PollKey() = 0;
  virtual void SetResizeNotice(bool /*on*/) {}
  // An ending signal clears the screen and leaves an empty row.
  virtual void ClearScreenAtSignalEnd() {}
  // The terminal's size now (rows, columns), if the device knows it.
  virtual std::optional<std::pair<int, int>> CurrentSize() { return std::nullopt; }
  // The model took a new size; the device shows it anew with the next frame.
  virtual void Resize(int /*rows*/, int /*columns*/) {}

 protected:
  const Console& model() const { return *console_; }

 private:
  const Console* console_ = nullptr;
};

}  // namespace common
