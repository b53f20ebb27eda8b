// How the analysis shows itself while it runs.
#pragma once

#include "mirva/analysis/recording.h"

#include <string_view>

namespace mirva {

// The debug listing, where the debug mode saves the whole state: MIRVA.STA
// in the current directory; each saved status replaces the one before.
inline constexpr std::string_view kDebugListingFile = "MIRVA.STA";

// How the analysis shows itself while it runs: not at all, silently (the
// debug screen stands but nothing is written), every step shown, or every
// step shown with a wait for a key after it.
enum class DebugState { Off, Silent, Shown, SingleStep };

// In the shown states the tracer, the stacks and the warnings write what
// they do to the console.
constexpr bool IsShown(DebugState state) {
  return state == DebugState::Shown || state == DebugState::SingleStep;
}

// Everything kept; echoed in the shown debug states.
constexpr Recording RecordingIn(DebugState state) { return Recording{true, true, IsShown(state)}; }

// The rows of the split screen of the debug mode; the terminal needs at
// least as many, and as many columns as the console has.
inline constexpr int kDebugScreenRows = 50;
inline constexpr int kDebugScreenColumns = 80;

}  // namespace mirva
