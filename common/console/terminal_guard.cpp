// The terminal guard. A signal handler can only reach what lives at file
// scope, so the saved terminal state is kept here, written before the
// handlers are installed and read by them.
#include "common/console/terminal_guard.h"

#include "common/host/signal_cleanup.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace common {
namespace {

// Every signal whose default action ends the program, but those of a fault
// and SIGXFSZ: sent from outside or by a timer.
constexpr std::array<int, 10> kEndingSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
constexpr std::array<int, 7> kCrashSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGABRT,
                                              SIGILL,  SIGTRAP, SIGSYS};

// Room for the crash handler when the stack itself has overflowed.
constexpr std::size_t kAlternateStackSize = 64 * 1024;

struct SavedTerminal {
  termios input{};
  volatile sig_atomic_t inputSaved = 0;
  volatile sig_atomic_t outputArmed = 0;
  volatile sig_atomic_t scrollRegionSet = 0;
  volatile sig_atomic_t cursorShapeSet = 0;
  volatile sig_atomic_t screenClear = 0;
  char regionReset[64] = {};
  std::size_t regionResetLength = 0;
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  std::array<struct sigaction, kCrashSignals.size()> previousCrash{};
  struct sigaction previousPipe {};
  struct sigaction previousFileSize {};
  volatile sig_atomic_t resizes = 0;
  struct sigaction previousResize {};
  alignas(16) char alternateStack[kAlternateStackSize] = {};
};

SavedTerminal saved;  // NOLINT: reached from the signal handlers

// The terminal's own cursor shape, after the block cursor of overwrite mode.
constexpr char kTerminalCursorShape[] = "\x1b[0 q";
// The terminal's own colours, and the cursor visible.
constexpr char kOutputReset[] = "\x1b[0m\x1b[?25h";
// The screen cleared, the cursor at its top, an empty row.
constexpr char kScreenClear[] = "\x1b[2J\x1b[H\r\n";

// Stdout went to a reader that has gone: the console writes nothing more.
volatile sig_atomic_t stdoutClosed = 0;  // NOLINT: also written in a signal handler

// Also from the background (the program was stopped and sent there): with
// SIGTTOU blocked the mode is set instead of the program being stopped.
void RestoreInput() {
  if (!saved.inputSaved) return;
  sigset_t stop;
  sigset_t previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTTOU);
  sigprocmask(SIG_BLOCK, &stop, &previous);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved.input);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// `ending`: an ending signal, after which a full-screen program's screen is
// cleared too.
void RestoreTerminal(bool ending) {
  if (saved.outputArmed) {
    if (saved.scrollRegionSet) WriteToStdout(saved.regionReset, saved.regionResetLength);
    if (saved.cursorShapeSet) WriteToStdout(kTerminalCursorShape, sizeof kTerminalCursorShape - 1);
    WriteToStdout(kOutputReset, sizeof kOutputReset - 1);
    // Below a split screen the shell's prompt gets a row of its own, as at
    // the normal end, instead of overwriting the last row of the status area.
    if (saved.scrollRegionSet) WriteToStdout("\r\n", 2);
    if (ending && saved.screenClear) WriteToStdout(kScreenClear, sizeof kScreenClear - 1);
  }
  RestoreInput();
}

void OnEndingSignal(int signal) {
  RestoreTerminal(true);
  RunSignalCleanup();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// The action that was in force before (the default one, unless a tool like
// a sanitizer had its own) ends the program: a signal that was sent is sent
// again, a fault recurs when the handler returns to the faulting instruction.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
  RestoreTerminal(false);
  RunSignalCleanup();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &saved.previousCrash[i], nullptr);
  }
  // A breakpoint trap and a refused system call go on after the instruction
  // when the handler returns; they are sent again to end the program.
  if (info == nullptr || info->si_code <= 0 || signal == SIGTRAP || signal == SIGSYS) {
    raise(signal);
  }
}

// The write that crossed the file-size limit fails as well; the run reports
// that failure and ends, and the signal then ends the program. The kernel
// sends it as from the process itself; sent by another one (kill), it ends
// the program at once, as the other ending signals do.
void OnFileSizeSignal(int signal, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code == SI_USER && info->si_pid != getpid()) {
    OnEndingSignal(signal);
    return;
  }
  DeferEndingSignal(signal);
}

void UseAlternateStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t stack{};
  stack.ss_sp = saved.alternateStack;
  stack.ss_size = sizeof saved.alternateStack;
  sigaltstack(&stack, nullptr);
}

void OnResize(int) { saved.resizes = saved.resizes + 1; }

void CopyText(const std::string& text, char* buffer, std::size_t size, std::size_t& length) {
  length = std::min(text.size(), size);
  std::memcpy(buffer, text.data(), length);
}

}  // namespace

void WriteToStdout(const char* bytes, std::size_t length) {
  while (length > 0 && !stdoutClosed) {
    const ssize_t n = write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{STDOUT_FILENO, POLLOUT, 0};
      poll(&ready, 1, -1);
      continue;
    }
    if (n < 0 && errno == EPIPE) stdoutClosed = 1;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

TerminalGuard::TerminalGuard() {
  struct sigaction ending{};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &saved.previous[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (saved.previous[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &ending, nullptr);
  }
  // A reader of stdout that has gone ends only the console's output, not the
  // run (see WriteToStdout).
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved.previousPipe);
  struct sigaction fileSize{};
  fileSize.sa_sigaction = OnFileSizeSignal;
  fileSize.sa_flags = SA_SIGINFO;
  sigemptyset(&fileSize.sa_mask);
  sigaction(SIGXFSZ, nullptr, &saved.previousFileSize);
  if (saved.previousFileSize.sa_handler != SIG_IGN) sigaction(SIGXFSZ, &fileSize, nullptr);
  UseAlternateStack();
  struct sigaction crash{};
  crash.sa_sigaction = OnCrashSignal;
  crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&crash.sa_mask);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], nullptr, &saved.previousCrash[i]);
    if (saved.previousCrash[i].sa_handler != SIG_IGN) sigaction(kCrashSignals[i], &crash, nullptr);
  }
}

TerminalGuard::~TerminalGuard() {
  RestoreInput();
  saved.inputSaved = 0;
  saved.outputArmed = 0;
  saved.scrollRegionSet = 0;
  saved.cursorShapeSet = 0;
  saved.screenClear = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &saved.previous[i], nullptr);
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &saved.previousCrash[i], nullptr);
  }
  sigaction(SIGPIPE, &saved.previousPipe, nullptr);
  sigaction(SIGXFSZ, &saved.previousFileSize, nullptr);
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
  CopyText("\x1b[r\x1b[" + std::to_string(rows) + ";1H", saved.regionReset,
           sizeof saved.regionReset, saved.regionResetLength);
  saved.outputArmed = 1;
}

void TerminalGuard::NoteScrollRegion() { saved.scrollRegionSet = 1; }

void TerminalGuard::NoteCursorShape() { saved.cursorShapeSet = 1; }

void TerminalGuard::ArmScreenClear() { saved.screenClear = 1; }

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
