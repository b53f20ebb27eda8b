// The stream backend (stdout is not a terminal) and the virtual backend of
// the tests: plain text with "\n" at every new row, no colours, no cursor.
#include <deque>

#include "common/console/console_device.h"
#include "common/host/cp437.h"
#include "common/console/host_keyboard.h"

namespace common {
namespace {

// Collects the plain text; the two backends differ in where it goes.
class PlainTextDevice : public ConsoleDevice {
 public:
  void Put(int, int, const Cell& cell) override { Emit(cell.ch); }
  void NewRow(int, bool, int, int) override { Emit('\n'); }

 protected:
  virtual void Emit(char ch) = 0;
};

class StreamDevice : public PlainTextDevice {
 public:
  StreamDevice() : keyboard_(HostKeyboard::Create(guard_)) {}
  ~StreamDevice() override { StreamDevice::Flush(); }

  void Flush() override {
    WriteToStdout(pending_.data(), pending_.size());
    pending_.clear();
  }

  Key WaitKey() override { return keyboard_->Wait(); }
  std::optional<Key> PollKey() override { return keyboard_->Poll(); }

 protected:
  void Emit(char ch) override {
    if (ch == '\n') {
      pending_ += '\n';
    } else {
      pending_ += Cp437Glyph(ch);
    }
    if (pending_.size() >= kFlushSize) Flush();
  }

 private:
  static constexpr std::size_t kFlushSize = 4096;
  TerminalGuard guard_;  // a terminal on stdin is in raw mode while the program runs
  std::unique_ptr<HostKeyboard> keyboard_;
  std::string pending_;
};

class VirtualDevice : public PlainTextDevice {
 public:
  void Beep() override { ++beeps_; }
  Key WaitKey() override {
    if (keys_.empty()) return CharKey(kKeyEscape);
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::optional<Key> PollKey() override {
    if (keys_.empty()) return std::nullopt;
    return WaitKey();
  }
  void QueueKeys(const std::vector<Key>& keys) override {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  std::string Transcript() const override { return transcript_; }
  int BeepCount() const override { return beeps_; }

 protected:
  void Emit(char ch) override { transcript_ += ch; }

 private:
  std::deque<Key> keys_;
  std::string transcript_;
  int beeps_ = 0;
};

}  // namespace

std::unique_ptr<ConsoleDevice> CreateStreamDevice() { return std::make_unique<StreamDevice>(); }
std::unique_ptr<ConsoleDevice> CreateVirtualDevice() { return std::make_unique<VirtualDevice>(); }

}  // namespace common
