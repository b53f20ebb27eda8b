// The keyboard polls and waits of a run: the ESC break of the listing step,
// the key wait after a status dump and the wait for the answer to a question.
#pragma once

#include "common/console/console.h"

#include <optional>

namespace mirva {

// One key, not echoed, with the cursor shown while it is awaited. A change
// of the terminal's size, which is announced while the debug screen is
// split, is no key: a terminal below 80 x 50 shows only "Das Terminal ist
// kleiner als 80 x 50 Zeichen." until it is large enough again, then the
// screen as it was (ESC meanwhile ends that and is the key).
common::Key WaitKeyWithCursor(common::Console& console);
// A waiting key, or nothing, never waiting; a change of the size is held
// out the same way.
std::optional<common::Key> PollRunKey(common::Console& console);
// The answer to a question: the same, but an Alt key is passed over and the
// question waits on.
common::Key WaitAnswerKey(common::Console& console);

// ESC ends the run with **BREAK**.
void BreakPoll(common::Console& console);
// Waits for a key after a status dump; ESC ends the run with **BREAK**.
void KeyWaitWithBreak(common::Console& console);

}  // namespace mirva
