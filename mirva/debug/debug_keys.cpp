// The debug keys.
#include "mirva/debug/debug_keys.h"

#include "mirva/analysis/run_keys.h"

namespace mirva {

DebugState AfterDebugKey(DebugState state, const common::Key& key) {
  switch (key.ch) {
    case common::kKeyEscape: return DebugState::Silent;
    case common::kKeyBackspace: return DebugState::Shown;
    case common::kKeySpace: return DebugState::SingleStep;
    // In the single step an unchanged state means that the next step waits for a key again.
    default: return state;
  }
}

DebugState PollDebugKey(common::Console& console, DebugState state) {
  // Without a waiting key the state stays as it is and the analysis runs on.
  if (const auto key = PollRunKey(console)) return AfterDebugKey(state, *key);
  return state;
}

DebugState WaitDebugKey(common::Console& console, DebugState state) {
  return AfterDebugKey(state, WaitKeyWithCursor(console));
}

}  // namespace mirva
