// Keys from the host's standard input: a terminal in raw mode (xterm key
// sequences decoded), or a pipe or file read byte by byte.
#pragma once

#include "common/console/keys.h"
#include "common/console/terminal_guard.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace common {

class HostKeyboard {
 public:
  // Puts a terminal on stdin into raw mode through the guard, which restores
  // it; the guard must outlive the keyboard.
  static std::unique_ptr<HostKeyboard> Create(TerminalGuard& guard);
  virtual ~HostKeyboard() = default;

  // Blocks for a key; ESC once no more input can come. A change of the
  // terminal's size ends the wait with SpecialKey(kScanResize).
  virtual Key Wait() = 0;
  // A waiting key, or nothing; never blocks.
  virtual std::optional<Key> Poll() = 0;
  // Asks the terminal where its cursor stands (1-based row, column).
  virtual std::optional<std::pair<int, int>> QueryCursor() { return std::nullopt; }
  // True once after each change of the terminal's size.
  virtual bool TakeResize() { return false; }
};

// Keys from a list, for tests of the terminal backend: an empty list gives
// ESC; SpecialKey(kScanResize) in the list is a change of the terminal's
// size. The cursor stands in row 1, column 1.
std::unique_ptr<HostKeyboard> CreateListedKeyboard(std::vector<Key> keys);

}  // namespace common
