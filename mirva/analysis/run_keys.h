// The keyboard polls and waits of a run: the ESC break of the listing step,
// the keys of the debug mode and the wait for the answer to a question.
#pragma once

#include "common/console/console.h"

namespace mirva {

struct MirvaState;

// One key, not echoed, with the cursor shown while it is awaited.
common::Key WaitKeyWithCursor(common::Console& console);
// The answer to a question: the same, but an Alt key is passed over and the
// question waits on.
common::Key WaitAnswerKey(common::Console& console);

// ESC ends the run with **BREAK**.
void BreakPoll(MirvaState& state);
// Waits for a key after a status dump; ESC ends the run with **BREAK**.
void KeyWaitWithBreak(MirvaState& state);

// The debug keys choose how the analysis goes on: ESC silently to its end,
// BACKSPACE with every step shown, SPACE one step at a time; other keys
// change nothing. While the steps run shown, a key that waits is taken
// without waiting; in the single step every step waits for a key.
void DebugKeyPoll(MirvaState& state);
void SingleStepKeyWait(MirvaState& state);

}  // namespace mirva
