// The run of MIRVA from the banner to the end-of-run message.
#pragma once

#include <string_view>

namespace common {
class Console;
}

namespace mirva {

struct MirvaState;

// Runs MIRVA with the command tail (CP437); returns the exit code.
int RunMirva(MirvaState& state, std::string_view commandTail);
// The same on a state of its own.
int RunMirva(common::Console& console, std::string_view commandTail);

}  // namespace mirva
