// The keyboard polls and waits of a run: the ESC break of the listing step
// and the keys of the debug mode.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void BreakPoll(MirvaState& state);           // ESC ends the run with **BREAK**
void KeyWaitWithBreak(MirvaState& state);    // after a status dump
void DebugKeyPoll(MirvaState& state);        // DebugState 2
void SingleStepKeyWait(MirvaState& state);   // DebugState 3

}  // namespace mirva
