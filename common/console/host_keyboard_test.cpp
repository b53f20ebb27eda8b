// Keys from stdin when it is a pipe.
#include "common/console/host_keyboard.h"

#include "tests/std_redirection.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace common {
namespace {

using testing_support::PipeOnStdin;

TEST(HostKeyboard, FromAPipeEachWaitTakesTheNextKeyAndTheEndOfInputIsEscape) {
  PipeOnStdin input;
  TerminalGuard guard;
  auto keyboard = HostKeyboard::Create(guard);
  input.Send("j\n\x1b\nn\xc3\xa4\x1bj");  // ESC and a key stay two keys from a pipe
  input.CloseWriteEnd();
  EXPECT_FALSE(keyboard->Poll().has_value());
  EXPECT_EQ(keyboard->Wait(), CharKey('j'));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyReturn));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyReturn));
  EXPECT_EQ(keyboard->Wait(), CharKey('n'));
  EXPECT_EQ(keyboard->Wait(), CharKey(0x84));  // ä
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
  EXPECT_EQ(keyboard->Wait(), CharKey('j'));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
}

TEST(HostKeyboard, FromAPipeALoneEscapeIsEscapeWhileTheWriterWaits) {
  PipeOnStdin input;
  TerminalGuard guard;
  auto keyboard = HostKeyboard::Create(guard);
  input.Send("\x1b");
  // The writer answers only after 600 ms; the ESC must not wait for it.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    input.Send("x");
    input.CloseWriteEnd();
  });
  const auto start = std::chrono::steady_clock::now();
  const Key first = keyboard->Wait();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(first, CharKey(kKeyEscape));
  EXPECT_LT(waited, std::chrono::milliseconds(400));
  EXPECT_EQ(keyboard->Wait(), CharKey('x'));
  writer.join();
}

// A pseudo terminal's slave on stdin for the life of the object.
class TerminalOnStdin {
 public:
  TerminalOnStdin() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    grantpt(master_);
    unlockpt(master_);
    const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    savedStdin_ = dup(STDIN_FILENO);
    dup2(slave, STDIN_FILENO);
    close(slave);
  }
  ~TerminalOnStdin() {
    dup2(savedStdin_, STDIN_FILENO);
    close(savedStdin_);
    close(master_);
  }
  void Type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  }

 private:
  int master_ = -1;
  int savedStdin_ = -1;
};

TEST(HostKeyboard, ASizeChangeOfTheTerminalEndsAWaitingRead) {
  TerminalOnStdin terminal;
  TerminalGuard guard;
  guard.WatchResize();
  auto keyboard = HostKeyboard::Create(guard);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    usleep(100 * 1000);
    kill(parent, SIGWINCH);
    usleep(300 * 1000);
    terminal.Type("x");  // ends the wait if the size change did not
    _exit(0);
  }
  EXPECT_EQ(keyboard->Wait(), SpecialKey(kScanResize));
  EXPECT_TRUE(keyboard->TakeResize());
  EXPECT_FALSE(keyboard->TakeResize());
  waitpid(child, nullptr, 0);
  EXPECT_EQ(keyboard->Wait(), CharKey('x'));
}

}  // namespace
}  // namespace common

namespace common {
namespace {

TEST(HostKeyboard, FromATerminalEscapeAndACharacterAreAnAltKeyAndALoneEscapeIsEscape) {
  TerminalOnStdin terminal;
  TerminalGuard guard;
  guard.WatchResize();  // the size changes of the tests before are taken
  auto keyboard = HostKeyboard::Create(guard);
  terminal.Type("\x1bu");
  EXPECT_EQ(keyboard->Wait(), AltKey('u'));
  terminal.Type("\x1b\r");
  EXPECT_EQ(keyboard->Wait(), AltKey(kKeyReturn));
  terminal.Type("\x1b");
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
}

}  // namespace
}  // namespace common
