// Keys from the host's standard input.
#include "common/console/host_keyboard.h"

#include <unistd.h>

namespace common {
namespace {

// stdin is a pipe or a file: a waiting read takes the next byte, the end of
// the input reads as ESC, and a poll finds no key.
class StreamKeyboard : public HostKeyboard {
 public:
  Key Wait() override {
    unsigned char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) return CharKey(kKeyEscape);
    if (byte == '\n') return CharKey(kKeyReturn);
    return CharKey(byte);
  }
  std::optional<Key> Poll() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<HostKeyboard> HostKeyboard::Create() { return std::make_unique<StreamKeyboard>(); }

}  // namespace common
