// The keyboard polls and waits of a run: the ESC break of the listing step,
// the key wait after a status dump and the wait for the answer to a question.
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

}  // namespace mirva
