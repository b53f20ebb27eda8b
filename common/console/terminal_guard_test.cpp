// What the terminal guard does when a signal ends the program.
#include "common/console/terminal_guard.h"

#include "common/host/signal_cleanup.h"
#include "tests/test_support.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace common {
namespace {

namespace fs = std::filesystem;

TEST(TerminalGuardDeathTest, AnEndingSignalRemovesTheRegisteredFilesAndEndsByThatSignal) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    testing_support::ScratchDirectory scratch;
    testing_support::WriteFile("LISTING.TMP", "half a listing");
    const std::string path = (scratch.path() / "LISTING.TMP").string();
    EXPECT_EXIT(
        {
          TerminalGuard guard;
          AddSignalCleanupFile(path);
          raise(signal);
        },
        testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_FALSE(fs::exists(path)) << signal;
  }
}

// What a signal writes to the terminal: the scroll region (with a line end
// below its last row) and the cursor shape only when the program had changed
// them, colours and the visible cursor always.
std::string OutputOfAnEndingSignal(bool scrollRegion, bool cursorShape, bool screenClear = false,
                                   int signal = SIGTERM) {
  testing_support::ScratchDirectory scratch;
  const std::string path = (scratch.path() / "TERMINAL.OUT").string();
  EXPECT_EXIT(
      {
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        TerminalGuard guard;
        guard.ArmOutputReset(25);
        if (scrollRegion) guard.NoteScrollRegion();
        if (cursorShape) guard.NoteCursorShape();
        if (screenClear) guard.ArmScreenClear();
        raise(signal);
      },
      testing::KilledBySignal(signal), "");
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(TerminalGuardDeathTest, AnEndingSignalPutsBackWhatTheProgramChanged) {
  EXPECT_EQ(OutputOfAnEndingSignal(false, false), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(OutputOfAnEndingSignal(true, false), "\x1b[r\x1b[25;1H\x1b[0m\x1b[?25h\r\n");
  EXPECT_EQ(OutputOfAnEndingSignal(false, true), "\x1b[0 q\x1b[0m\x1b[?25h");
}

TEST(TerminalGuardDeathTest, AFullScreenProgramEndedByASignalLeavesACleanScreenWithAnEmptyRow) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(OutputOfAnEndingSignal(false, true, true, signal),
              "\x1b[0 q\x1b[0m\x1b[?25h\x1b[2J\x1b[H\r\n")
        << signal;
  }
}

// A crash signal, sent or raised by a fault, ends the program by that signal
// after the cleanup. In the child the previous action is the default one, also
// where a sanitizer had installed its own.
void CrashWithCleanup(int signal, const std::string& path, bool fault) {
  std::signal(signal, SIG_DFL);
  TerminalGuard guard;
  AddSignalCleanupFile(path);
  if (fault) {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
  } else {
    raise(signal);
  }
}

TEST(TerminalGuardDeathTest, ACrashSignalRemovesTheRegisteredFilesAndTakesItsDefaultAction) {
  struct Crash {
    int signal;
    bool fault;
  };
  for (const Crash crash : {Crash{SIGSEGV, true}, Crash{SIGSEGV, false}, Crash{SIGBUS, false},
                            Crash{SIGFPE, false}, Crash{SIGABRT, false}}) {
    testing_support::ScratchDirectory scratch;
    testing_support::WriteFile("LISTING.TMP", "half a listing");
    const std::string path = (scratch.path() / "LISTING.TMP").string();
    EXPECT_EXIT(CrashWithCleanup(crash.signal, path, crash.fault),
                testing::KilledBySignal(crash.signal), "")
        << crash.signal;
    EXPECT_FALSE(fs::exists(path)) << crash.signal;
  }
}

}  // namespace
}  // namespace common
