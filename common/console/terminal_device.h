// The terminal backend: the model shown on a terminal by ANSI sequences.
#pragma once

#include "common/console/console_device.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace common {

class HostKeyboard;
class TerminalGuard;

// Where the terminal backend's bytes go: one call per write.
using TerminalSink = std::function<void(std::string_view bytes)>;
// The terminal's size now: rows, columns.
using TerminalSizeSource = std::function<std::pair<int, int>()>;

// The terminal backend on a terminal of `rows` rows: bytes to `sink`, keys
// from `keyboard`. `guard`, when given, is the host terminal's guard; it
// outlives the keyboard and gets the output reset for a signal. `size`,
// when given, tells the terminal's size after a change.
std::unique_ptr<ConsoleDevice> CreateTerminalDevice(int rows, TerminalSink sink,
                                                    std::unique_ptr<TerminalGuard> guard,
                                                    std::unique_ptr<HostKeyboard> keyboard,
                                                    TerminalSizeSource size = nullptr);

}  // namespace common
