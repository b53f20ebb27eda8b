// The stream backend (stdout is not a terminal): plain text with "\n" at
// every new row, no colours, no cursor.
#include "common/console/console_device.h"
#include "common/host/cp437.h"
#include "common/console/host_keyboard.h"
#include "common/console/terminal_guard.h"

namespace common {
namespace {

class StreamDevice : public ConsoleDevice {
 public:
  StreamDevice() : keyboard_(HostKeyboard::Create(guard_)) {}
  ~StreamDevice() override { StreamDevice::Flush(); }

  void Put(int, int, const Cell& cell) override { Emit(Cp437Glyph(cell.ch)); }
  void EndRow(int, int, bool, int, int) override { Emit("\n"); }

  void Flush() override {
    WriteToStdout(pending_.data(), pending_.size());
    pending_.clear();
  }

  Key WaitKey() override { return keyboard_->Wait(); }
  std::optional<Key> PollKey() override { return keyboard_->Poll(); }

 private:
  void Emit(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= kFlushSize) Flush();
  }

  static constexpr std::size_t kFlushSize = 4096;
  TerminalGuard guard_;  // a terminal on stdin is in raw mode while the program runs
  std::unique_ptr<HostKeyboard> keyboard_;
  std::string pending_;
};

}  // namespace

std::unique_ptr<ConsoleDevice> CreateStreamDevice() { return std::make_unique<StreamDevice>(); }

}  // namespace common
