// Keys from stdin when it is a pipe.
#include "common/console/host_keyboard.h"

#include "tests/std_redirection.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace common {
namespace {

using testing_support::PipeOnStdin;

TEST(HostKeyboard, FromAPipeEachWaitTakesTheNextKeyAndTheEndOfInputIsEscape) {
  PipeOnStdin input;
  TerminalGuard guard;
  auto keyboard = HostKeyboard::Create(guard);
  input.Send("j\n\x1b\nn\xc3\xa4");
  input.CloseWriteEnd();
  EXPECT_FALSE(keyboard->Poll().has_value());
  EXPECT_EQ(keyboard->Wait(), CharKey('j'));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyReturn));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyEscape));
  EXPECT_EQ(keyboard->Wait(), CharKey(kKeyReturn));
  EXPECT_EQ(keyboard->Wait(), CharKey('n'));
  EXPECT_EQ(keyboard->Wait(), CharKey(0x84));  // ä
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

}  // namespace
}  // namespace common
