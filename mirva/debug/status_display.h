// The split screen of the debug mode: the trace area at the top, the
// separator row, and the status area below it with the status display.
#pragma once

#include "common/console/console.h"
#include "mirva/analysis/debug_state.h"
#include "mirva/debug/status_lists.h"

namespace mirva {

struct MirvaState;

inline constexpr int kTraceAreaFirst = 1;
inline constexpr int kTraceAreaLast = 15;
inline constexpr int kSeparatorRow = 16;
inline constexpr int kStatusAreaFirst = 17;
inline constexpr int kStatusAreaLast = kDebugScreenRows;

// At most this many entries of the address stack fit the status display.
inline constexpr int kShownStackEntries = 36;

// The state in the status area: the address stack and, for every attribute
// row, the addresses that carry its bit. Written anew each time in the text
// window of the status area, and presented to the terminal in one write;
// afterwards the text window is the trace area and the cursor stands where
// it stood before.
void ShowStatusDisplay(MirvaState& state);
// The same with lists kept from the display before, which it brings up to
// date.
void ShowStatusDisplay(MirvaState& state, AttributeLists& lists);

// Ends the split: the text window is the whole screen again and the cursor
// stands at the start of the row below the status area (the screen scrolls
// up a row for it when the status area reaches the bottom).
void LeaveDebugScreen(common::Console& console);

}  // namespace mirva
