// The stream backend (stdout is not a terminal): plain text, no colours, no
// cursor. A row reaches the stream when it is finished (its line end, the
// wrap after the 80th column) and, as far as it goes, when the program waits
// for a key or ends; it is taken from the model then, so that text the screen
// overwrote in the meantime never reaches the stream. Read as a teletype (CR
// back to column 1, LF to the next row), the stream gives the screen's rows.
#include "common/console/stream_device.h"

#include "common/console/host_keyboard.h"
#include "common/console/terminal_guard.h"
#include "common/host/cp437.h"

#include <algorithm>

namespace common {
namespace {

class StreamDevice : public ConsoleDevice {
 public:
  StreamDevice() : keyboard_(HostKeyboard::Create(guard_)) {}
  ~StreamDevice() override { StreamDevice::Flush(); }

  void Put(int row, int column, const Cell&) override {
    if (row != row_) StartRow(row);
    extent_ = std::max(extent_, column);
  }

  void PutRun(int row, int, int last) override {
    if (row != row_) StartRow(row);
    extent_ = std::max(extent_, last);
  }

  void PutAt(int row, int column, const Cell&) override {
    if (row == row_) extent_ = std::max(extent_, column);
  }

  void EndRow(int from, int to, bool, int, int) override {
    if (from != row_) StartRow(from);
    SendRow();
    pending_ += '\n';
    row_ = to;
    extent_ = 0;
    sent_.clear();
    if (pending_.size() >= kFlushSize) Write();
  }

  // Moving to another row leaves what was written on this one as it stands.
  void MoveCursor(int row, int) override {
    if (row != row_) StartRow(row);
  }

  // Before a poll only finished rows go out: the row being written may still
  // change before a key is waited for.
  void FlushFinished() override {
    if (!pending_.empty()) Write();
  }

  void Flush() override {
    SendRow();
    Write();
  }

  Key WaitKey() override { return keyboard_->Wait(); }
  std::optional<Key> PollKey() override { return keyboard_->Poll(); }

 private:
  // Ends the row in progress, if anything was written on it, and goes on with `row`.
  void StartRow(int row) {
    if (extent_ > 0) {
      SendRow();
      pending_ += '\n';
    }
    row_ = row;
    extent_ = 0;
    sent_.clear();
  }

  // The row as the model has it up to the last column written, after what
  // was sent of it before: the rest behind it, or all of it again after a CR
  // when the part sent has changed since.
  void SendRow() {
    std::string text;
    text.reserve(static_cast<std::size_t>(extent_) * kLongestGlyph);
    for (int column = 1; column <= extent_; ++column) {
      AppendCp437Glyph(text, model().CellAt(row_, column).ch);
    }
    if (text.compare(0, sent_.size(), sent_) == 0) {
      pending_.append(text, sent_.size());
    } else {
      pending_ += '\r';
      pending_ += text;
    }
    sent_ = std::move(text);
  }

  void Write() {
    WriteToStdout(pending_.data(), pending_.size());
    pending_.clear();
  }

  static constexpr std::size_t kFlushSize = 4096;
  static constexpr std::size_t kLongestGlyph = 3;  // bytes of a glyph in UTF-8
  TerminalGuard guard_;  // a terminal on stdin is in raw mode while the program runs
  std::unique_ptr<HostKeyboard> keyboard_;
  std::string pending_;
  int row_ = 1;     // the row in progress
  int extent_ = 0;  // its last column written
  std::string sent_;  // what of it has been sent
};

}  // namespace

std::unique_ptr<ConsoleDevice> CreateStreamDevice() { return std::make_unique<StreamDevice>(); }

}  // namespace common
