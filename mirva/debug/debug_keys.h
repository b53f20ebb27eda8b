// The debug keys: how the analysis goes on after a shown step.
#pragma once

#include "common/console/console.h"
#include "mirva/analysis/debug_state.h"

namespace mirva {

// ESC runs silently to the end of the analysis, BACKSPACE with every step
// shown, SPACE one step at a time; other keys change nothing.
DebugState AfterDebugKey(DebugState state, const common::Key& key);

// While the steps run shown, a key that waits is taken without waiting.
DebugState PollDebugKey(common::Console& console, DebugState state);
// In the single step every step waits for a key, with the cursor shown.
DebugState WaitDebugKey(common::Console& console, DebugState state);

}  // namespace mirva
