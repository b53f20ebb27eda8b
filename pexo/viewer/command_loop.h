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

// After a change of the terminal's size: a terminal below 80 x 25 shows
// only "Das Terminal ist kleiner als 80 x 25 Zeichen." until it is large
// enough again (ESC quits meanwhile); then, and on any other new size, a
// full redraw in the layout of the new size, H within its limits. At the
// same size the screen is sent again as it is.
void AdaptToTerminalSize(PexoState& state);

// Clears the screen, says goodbye and ends the program with exit code 0.
[[noreturn]] void Quit(PexoState& state);

}  // namespace pexo
