// The device behind a console backend: it shows what the model changed and
// delivers the keys. The model (console.cpp) decides every cursor movement;
// a device only follows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"

namespace common {

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // The cursor position of the device when the console starts (1-based).
  virtual std::pair<int, int> InitialCursor() { return {1, 1}; }

  // A character was written into the cell at row, column.
  virtual void Put(int row, int column, const Cell& cell) = 0;
  // The cursor moved to column 1 of `row` after a line end or after the
  // 80th column; `scrolled` when the text window scrolled up for it, the new
  // bottom row blank in the current colours.
  virtual void NewRow(int row, bool scrolled, int foreground, int background) = 0;
  virtual void MoveCursor(int /*row*/, int /*column*/) {}
  virtual void ClearRows(int /*first*/, int /*last*/, int /*foreground*/, int /*background*/) {}
  // The text window changed; the cursor stands at row, column.
  virtual void SetTextWindow(int /*first*/, int /*last*/, int /*row*/, int /*column*/) {}
  virtual void ShowCursor(bool /*visible*/) {}
  virtual void SetBlockCursor(bool /*block*/) {}
  virtual void Beep() {}
  virtual void Flush() {}

  virtual Key WaitKey() = 0;
  virtual std::optional<Key> PollKey() = 0;

  // Only the virtual device has a key queue and a transcript.
  virtual void QueueKeys(const std::vector<Key>& /*keys*/) {}
  virtual std::string Transcript() const { return {}; }
  virtual int BeepCount() const { return 0; }
};

// Stream and virtual backends write the same plain text: every character,
// and "\n" at every move to a new row.
std::unique_ptr<ConsoleDevice> CreateStreamDevice();
std::unique_ptr<ConsoleDevice> CreateVirtualDevice();
// The terminal backend; `rows` receives the terminal's row count.
std::unique_ptr<ConsoleDevice> CreateTerminalDevice(int& rows);

}  // namespace common
