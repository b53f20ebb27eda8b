// Puts the terminal back as the program found it when the program ends, by
// any path: the normal end, an exception unwinding to main, or a signal.
#pragma once

#include <cstddef>
#include <string>

namespace common {

// Writes all bytes to stdout, as far as stdout takes them; safe in a signal
// handler. A console that cannot write has nowhere to report it; once the
// reader of stdout has gone, nothing more is written.
void WriteToStdout(const char* bytes, std::size_t length);

class TerminalGuard {
 public:
  // Installs the handlers that restore the terminal and remove the files of
  // the signal cleanup before the program ends: SIGINT, SIGTERM, SIGHUP,
  // SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, and the
  // crash signals SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS,
  // which then take their default action. SIGXFSZ of the file-size limit is
  // deferred: the failed write is reported and the run unwinds, and main
  // then ends the program by the signal (EndWithDeferredSignal); sent by
  // another process it ends the program at once. SIGPIPE is
  // ignored: a reader of stdout that has gone ends only the console's output.
  TerminalGuard();
  ~TerminalGuard();  // restores the input mode and the handlers
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Raw input on stdin (no echo, no line editing, CTRL+Z a key); false when
  // stdin is no terminal.
  bool EnterRawInput();
  // Output to write on a signal: colours, cursor and scroll region back to
  // normal; after a scroll region the cursor goes below the last of `rows`
  // rows.
  void ArmOutputReset(int rows);
  // The scroll region was set, so a signal also has to reset it.
  void NoteScrollRegion();
  // The cursor shape was set, so a signal also gives the terminal its own back.
  void NoteCursorShape();
  // A full-screen program: an ending signal (not a crash) also clears the
  // screen and leaves an empty row above the shell's prompt, as the
  // program's own end does.
  void ArmScreenClear();

  // Counts the changes of the terminal's size (SIGWINCH) from now on; a
  // waiting read of the keyboard is interrupted by them.
  void WatchResize();
  // A change of the size that has not been taken yet.
  bool ResizePending() const;
  // True once after each change of the size.
  bool TakeResize();

 private:
  bool watchingResize_ = false;
  int resizesTaken_ = 0;
};

}  // namespace common
