// The terminal guard. A signal handler can only reach what lives at file
// scope, so the saved terminal state is kept here, written before the
// handlers are installed and read by them.
#include "common/console/terminal_guard.h"

#include "common/host/signal_cleanup.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace common {
namespace {

// SIGPIPE too: with stdout piped to a reader that has gone, the keyboard
// may still be a terminal in raw mode.
constexpr std::array<int, 5> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

struct SavedTerminal {
  termios input{};
  volatile sig_atomic_t inputSaved = 0;
  volatile sig_atomic_t outputArmed = 0;
  volatile sig_atomic_t scrollRegionSet = 0;
  char reset[64] = {};
  std::size_t resetLength = 0;
  char regionReset[64] = {};
  std::size_t regionResetLength = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
  volatile sig_atomic_t resizes = 0;
  struct sigaction previousResize {};
};

SavedTerminal saved;  // NOLINT: reached from the signal handler

void RestoreInput() {
  if (saved.inputSaved) tcsetattr(STDIN_FILENO, TCSANOW, &saved.input);
}

void OnSignal(int signal) {
  if (saved.outputArmed) {
    if (saved.scrollRegionSet) WriteToStdout(saved.regionReset, saved.regionResetLength);
    WriteToStdout(saved.reset, saved.resetLength);
  }
  RestoreInput();
  RunSignalCleanup();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void OnResize(int) { saved.resizes = saved.resizes + 1; }

void CopyText(const std::string& text, char* buffer, std::size_t size, std::size_t& length) {
  length = std::min(text.size(), size);
  std::memcpy(buffer, text.data(), length);
}

}  // namespace

void WriteToStdout(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

TerminalGuard::TerminalGuard() {
  struct sigaction action{};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &saved.previous[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (saved.previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

TerminalGuard::~TerminalGuard() {
  RestoreInput();
  saved.inputSaved = 0;
  saved.outputArmed = 0;
  saved.scrollRegionSet = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &saved.previous[i], nullptr);
  }
  if (watchingResize_) sigaction(SIGWINCH, &saved.previousResize, nullptr);
}

bool TerminalGuard::EnterRawInput() {
  termios mode{};
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &mode) != 0) return false;
  saved.input = mode;
  saved.inputSaved = 1;
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  mode.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  return tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0;
}

void TerminalGuard::ArmOutputReset(int rows) {
  CopyText("\x1b[0m\x1b[?25h", saved.reset, sizeof saved.reset, saved.resetLength);
  CopyText("\x1b[r\x1b[" + std::to_string(rows) + ";1H", saved.regionReset,
           sizeof saved.regionReset, saved.regionResetLength);
  saved.outputArmed = 1;
}

void TerminalGuard::NoteScrollRegion() { saved.scrollRegionSet = 1; }

void TerminalGuard::WatchResize() {
  if (watchingResize_) return;
  resizesTaken_ = saved.resizes;
  struct sigaction action{};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);  // no SA_RESTART: a waiting read is to end
  sigaction(SIGWINCH, &action, &saved.previousResize);
  watchingResize_ = true;
}

bool TerminalGuard::ResizePending() const { return saved.resizes != resizesTaken_; }

bool TerminalGuard::TakeResize() {
  if (!ResizePending()) return false;
  resizesTaken_ = saved.resizes;
  return true;
}

}  // namespace common
