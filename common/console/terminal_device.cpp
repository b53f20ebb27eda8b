// The terminal backend: the console model shown on an ANSI/VT terminal
// (terminal_screen.cpp writes the bytes). Outside a frame every change is sent
// as it is made; inside one the device only waits for the frame to be
// presented, and then sends what differs from what the terminal shows.
#include "common/console/terminal_device.h"

#include "common/console/host_keyboard.h"
#include "common/console/poll_timer.h"
#include "common/console/terminal_guard.h"
#include "common/console/terminal_screen.h"

namespace common {
namespace {

constexpr std::size_t kFlushSize = 4096;

class TerminalDevice : public ConsoleDevice {
 public:
  TerminalDevice(int rows, TerminalSink sink, std::unique_ptr<TerminalGuard> guard,
                 std::unique_ptr<HostKeyboard> keyboard, TerminalSizeSource size)
      : sink_(std::move(sink)),
        guard_(std::move(guard)),
        keyboard_(std::move(keyboard)),
        size_(std::move(size)),
        initialCursor_(keyboard_->QueryCursor().value_or(std::make_pair(rows, 1))),
        screen_(rows, initialCursor_.first, initialCursor_.second) {
    if (guard_) guard_->ArmOutputReset(rows);
  }

  ~TerminalDevice() override {
    screen_.Restore(model().CursorRow(), model().CursorColumn());
    Send();
  }

  std::pair<int, int> InitialCursor() override { return initialCursor_; }

  void Put(int row, int column, const Cell& cell) override {
    if (inFrame_) return;
    screen_.Put(row, column, cell);
    if (screen_.PendingBytes() >= kFlushSize) Send();
  }
  void PutAt(int row, int column, const Cell& cell) override { Put(row, column, cell); }

  void EndRow(int from, int to, bool scrolled, int foreground, int background) override {
    if (inFrame_) return;
    if (!screen_.RegionKnown()) screen_.SetRegion(model().TextWindowFirst(), model().TextWindowLast());
    screen_.EndRow(from, to, scrolled, foreground, background);
  }

  void MoveCursor(int row, int column) override {
    if (!inFrame_) screen_.MoveTo(row, column);
  }

  void ClearRows(int first, int last, int foreground, int background) override {
    if (!inFrame_) screen_.ClearRows(first, last, foreground, background);
  }

  void SetTextWindow(int first, int last, int row, int column) override {
    if (guard_) guard_->NoteScrollRegion();
    if (inFrame_) return;
    screen_.SetRegion(first, last);
    screen_.MoveTo(row, column);
  }

  void ShowCursor(bool visible) override {
    if (!inFrame_) screen_.ShowCursor(visible);
  }
  void SetBlockCursor(bool block) override {
    if (guard_) guard_->NoteCursorShape();
    if (!inFrame_) screen_.SetBlockCursor(block);
  }
  void Beep() override {
    if (inFrame_) {
      ++framedBeeps_;
    } else {
      screen_.Bell();
    }
  }

  void BeginFrame() override { inFrame_ = true; }
  void PresentFrame() override {
    inFrame_ = false;
    screen_.ShowModel(model());
    for (; framedBeeps_ > 0; --framedBeeps_) screen_.Bell();
    Send();
  }

  void Flush() override {
    screen_.PlaceCursor(model().CursorRow(), model().CursorColumn());
    Send();
  }
  // Before a key poll: what is finished is shown when the poll interval is
  // over; everything is shown before a key wait and at the end.
  void FlushFinished() override {
    if (flushTimer_.Due()) Flush();
  }

  Key WaitKey() override {
    while (true) {
      if (auto notice = TakeResize()) return *notice;
      const Key key = keyboard_->Wait();
      if (key != SpecialKey(kScanResize)) return key;
    }
  }

  std::optional<Key> PollKey() override {
    while (true) {
      if (auto notice = TakeResize()) return notice;
      const std::optional<Key> key = keyboard_->Poll();
      if (key != SpecialKey(kScanResize)) return key;
    }
  }

  void SetResizeNotice(bool on) override { resizeNotice_ = on; }
  void ClearScreenAtSignalEnd() override {
    if (guard_) guard_->ArmScreenClear();
  }

  std::optional<std::pair<int, int>> CurrentSize() override {
    if (!size_) return std::nullopt;
    return size_();
  }

  void Resize(int rows, int columns) override {
    screen_.Resize(rows, columns);
    if (guard_) guard_->ArmOutputReset(rows);
  }

 private:
  // After a size change the terminal's content is unknown: the next frame
  // sends every cell.
  std::optional<Key> TakeResize() {
    if (!keyboard_->TakeResize()) return std::nullopt;
    screen_.Forget();
    if (resizeNotice_) return SpecialKey(kScanResize);
    return std::nullopt;
  }

  void Send() {
    const std::string bytes = screen_.TakeOutput();
    if (!bytes.empty()) sink_(bytes);
  }

  TerminalSink sink_;
  PollTimer flushTimer_;
  std::unique_ptr<TerminalGuard> guard_;  // before the keyboard: restores the terminal last
  std::unique_ptr<HostKeyboard> keyboard_;
  TerminalSizeSource size_;
  std::pair<int, int> initialCursor_;
  TerminalScreen screen_;
  bool inFrame_ = false;
  int framedBeeps_ = 0;
  bool resizeNotice_ = false;
};

}  // namespace

std::unique_ptr<ConsoleDevice> CreateTerminalDevice(int rows, TerminalSink sink,
                                                    std::unique_ptr<TerminalGuard> guard,
                                                    std::unique_ptr<HostKeyboard> keyboard,
                                                    TerminalSizeSource size) {
  return std::make_unique<TerminalDevice>(rows, std::move(sink), std::move(guard),
                                          std::move(keyboard), std::move(size));
}

}  // namespace common
