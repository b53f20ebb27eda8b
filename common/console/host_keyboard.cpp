// Keys from the host's standard input.
#include "common/console/host_keyboard.h"

#include "common/console/key_decoder.h"
#include "common/console/poll_timer.h"

#include <cerrno>
#include <csignal>
#include <deque>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace common {
namespace {

// How long the rest of a key sequence may take to arrive after its ESC.
constexpr int kSequenceTimeoutMs = 50;
constexpr int kCursorReportTimeoutMs = 300;
// Polls stdin within the timeout (-1 waits), again after a signal: above 0
// when it has something to read (or its end), 0 when nothing came in time,
// below 0 on a failure.
int PollInput(int timeoutMs) {
  pollfd request{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&request, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready;
}

// Reads whatever stdin has within the timeout (-1 waits); false at the end
// of the input.
bool ReadInto(std::string& buffer, int timeoutMs, bool& ended) {
  if (PollInput(timeoutMs) <= 0) return false;
  char bytes[256];
  ssize_t n = 0;
  do {
    n = read(STDIN_FILENO, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    ended = true;
    return false;
  }
  buffer.append(bytes, static_cast<std::size_t>(n));
  return true;
}

// Blocks until stdin has something to read (or its end); false when a
// change of the terminal's size came first. SIGWINCH is blocked from the test
// of the guard's flag until the wait begins, so that none is missed.
bool AwaitInput(const TerminalGuard& guard) {
  sigset_t resize;
  sigset_t previous;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &previous);
  pollfd request{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  while (!guard.ResizePending()) {
    ready = ppoll(&request, 1, nullptr, &previous);
    if (ready > 0 || (ready < 0 && errno != EINTR)) break;
  }
  const bool resized = guard.ResizePending();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return !resized;
}

// Whether the program may read the terminal on stdin: it is in the
// terminal's foreground process group. A read from the background would stop
// it (SIGTTIN), and so would setting the terminal's mode (SIGTTOU). A
// terminal that is not the controlling one has no such groups.
bool InForeground() {
  const pid_t group = tcgetpgrp(STDIN_FILENO);
  return group == -1 || group == getpgrp();
}

// A terminal: raw mode while the program is in the foreground (entered as
// soon as it is there), sequences decoded, a lone ESC is ESC once nothing
// follows within a short time, ESC and a character at once an Alt key. In the background the keyboard is as a pipe
// at its end: a poll finds no key and a wait gives ESC.
class TerminalKeyboard : public HostKeyboard {
 public:
  explicit TerminalKeyboard(TerminalGuard& guard) : guard_(guard) { Readable(); }

  Key Wait() override {
    while (true) {
      if (auto key = NextBuffered()) return *key;
      if (ended_ || !Readable()) return CharKey(kKeyEscape);
      if (!AwaitInput(guard_)) return SpecialKey(kScanResize);
      if (!Readable()) return CharKey(kKeyEscape);
      ReadInto(buffer_, -1, ended_);
    }
  }

  bool TakeResize() override { return guard_.TakeResize(); }

  std::optional<Key> Poll() override {
    while (true) {
      if (auto key = NextBuffered()) return key;
      if (ended_ || !PollDue() || !Readable() || !ReadInto(buffer_, 0, ended_)) return std::nullopt;
    }
  }

  std::optional<std::pair<int, int>> QueryCursor() override {
    if (!Readable()) return std::nullopt;
    static constexpr char kRequest[] = "\x1b[6n";
    if (write(STDOUT_FILENO, kRequest, sizeof kRequest - 1) != sizeof kRequest - 1) return std::nullopt;
    std::string received;
    while (ReadInto(received, kCursorReportTimeoutMs, ended_)) {
      const std::size_t start = received.rfind("\x1b[");
      const std::size_t end = start == std::string::npos ? start : received.find('R', start);
      if (end == std::string::npos) continue;
      const std::string report = received.substr(start + 2, end - start - 2);
      buffer_ += received.substr(0, start) + received.substr(end + 1);  // keys typed before
      const std::size_t semicolon = report.find(';');
      if (semicolon == std::string::npos) return std::nullopt;
      try {
        return std::make_pair(std::stoi(report.substr(0, semicolon)), std::stoi(report.substr(semicolon + 1)));
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }
    buffer_ += received;
    return std::nullopt;
  }

 private:
  bool Readable() {
    if (!InForeground()) return false;
    if (!raw_) raw_ = guard_.EnterRawInput();
    return raw_;
  }

  // Whether the interval since the terminal was last polled is over; if so
  // the poll starts a new one.
  bool PollDue() { return pollTimer_.Due(); }

  std::optional<Key> NextBuffered() {
    while (!buffer_.empty()) {
      DecodedKey decoded = DecodeKey(buffer_, ended_, EscapePrefix::Alt);
      if (decoded.status == DecodedKey::Status::NeedMore) {
        if (ReadInto(buffer_, kSequenceTimeoutMs, ended_)) continue;
        decoded = DecodeKey(buffer_, true, EscapePrefix::Alt);
      }
      buffer_.erase(0, decoded.length);
      if (decoded.status == DecodedKey::Status::Key) return decoded.key;
    }
    return std::nullopt;
  }

  TerminalGuard& guard_;
  bool raw_ = false;
  std::string buffer_;
  bool ended_ = false;
  PollTimer pollTimer_;
};

// stdin is a pipe or a file: a waiting read takes the next byte (a line
// feed is RETURN), the end of the input reads as ESC, and a poll finds no key.
// An ESC that nothing follows soon is ESC, as on a terminal, so a script
// that waits for the program's answer after an ESC does not hang it.
class StreamKeyboard : public HostKeyboard {
 public:
  Key Wait() override {
    while (true) {
      if (!buffer_.empty()) {
        DecodedKey decoded = DecodeKey(buffer_, ended_);
        if (decoded.status == DecodedKey::Status::NeedMore && PollInput(kSequenceTimeoutMs) == 0) {
          decoded = DecodeKey(buffer_, true);
        }
        if (decoded.status != DecodedKey::Status::NeedMore) {
          buffer_.erase(0, decoded.length);
          if (decoded.status == DecodedKey::Status::Key) return decoded.key;
          continue;
        }
      } else if (ended_) {
        return CharKey(kKeyEscape);
      }
      unsigned char byte = 0;
      ssize_t n = 0;
      do {
        n = read(STDIN_FILENO, &byte, 1);
      } while (n < 0 && errno == EINTR);
      if (n != 1) {
        ended_ = true;
      } else {
        buffer_ += static_cast<char>(byte == '\n' ? kKeyReturn : byte);
      }
    }
  }
  std::optional<Key> Poll() override { return std::nullopt; }

 private:
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<HostKeyboard> HostKeyboard::Create(TerminalGuard& guard) {
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalKeyboard>(guard);
  return std::make_unique<StreamKeyboard>();
}

namespace {

class ListedKeyboard : public HostKeyboard {
 public:
  explicit ListedKeyboard(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

  Key Wait() override { return Poll().value_or(CharKey(kKeyEscape)); }
  std::optional<Key> Poll() override {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    if (key == SpecialKey(kScanResize)) resized_ = true;
    return key;
  }
  std::optional<std::pair<int, int>> QueryCursor() override { return std::make_pair(1, 1); }
  bool TakeResize() override { return std::exchange(resized_, false); }

 private:
  std::deque<Key> keys_;
  bool resized_ = false;
};

}  // namespace

std::unique_ptr<HostKeyboard> CreateListedKeyboard(std::vector<Key> keys) {
  return std::make_unique<ListedKeyboard>(std::move(keys));
}

}  // namespace common
