// A terminal made too small for a program's screen while it runs: one line
// in its middle until it is large enough again.
#pragma once

#include "common/console/console.h"

#include <optional>
#include <string_view>

namespace common {

// The screen cleared, the text in the middle of its row in the middle of
// the console's rows, centred within the terminal's columns (up to 80).
void ShowTerminalTooSmall(Console& console, std::string_view text);

// After a change of the terminal's size (the resize notice): while the
// terminal is smaller than `rows` x `columns`, the screen shows the text
// alone and every key but ESC and the next changes of the size is passed
// over. Once it is large enough the screen comes back as it was (cells,
// text window, cursor, colours), in the console's new size; at once when
// it is large enough already. ESC ends the wait early and is returned.
std::optional<Key> HoldWhileTooSmall(Console& console, int rows, int columns,
                                     std::string_view text);

}  // namespace common
