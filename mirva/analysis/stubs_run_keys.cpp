// Placeholders until the run keys are built.
#include <stdexcept>

#include "mirva/analysis/run_keys.h"

namespace mirva {
void BreakPoll(MirvaState&) { throw std::logic_error("not built"); }
void KeyWaitWithBreak(MirvaState&) { throw std::logic_error("not built"); }
void DebugKeyPoll(MirvaState&) { throw std::logic_error("not built"); }
void SingleStepKeyWait(MirvaState&) { throw std::logic_error("not built"); }
}  // namespace mirva
