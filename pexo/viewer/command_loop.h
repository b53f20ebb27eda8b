// The command loop of the viewer: one input cycle per key that ends the
// line editor, until the user quits.
#pragma once

#include "pexo/viewer/pexo_state.h"

namespace pexo {

// Draws the whole screen and runs input cycles; ends only by quitting
// (ProgramEnd with exit code 0).
[[noreturn]] void RunCommandLoop(PexoState& state);

// Shows the pending message, reads a command line or a key in the input
// row, and reacts to it.
void InputCycle(PexoState& state);

// The screen drawn anew in the current layout, the "loaded" message pending
// (with the F1 hint the first time), the input text cleared.
void FullRedraw(PexoState& state);

// Clears the screen, says goodbye and ends the program with exit code 0.
[[noreturn]] void Quit(PexoState& state);

}  // namespace pexo
