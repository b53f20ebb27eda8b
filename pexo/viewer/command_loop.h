// The command loop of the viewer: one input cycle per key that ends the
// line editor, until the user quits.
#pragma once

#include "common/console/keys.h"
#include "pexo/viewer/pexo_state.h"

#include <string_view>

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

// Executes a command line ended with RETURN.
void ExecuteCommandLine(PexoState& state, std::string_view line);

// Reacts to a special key that ended the edit.
void HandleSpecialKey(PexoState& state, const common::Key& key);

// Shows the help box, waits for a key and redraws the screen.
void ShowHelpBox(PexoState& state);
// The box itself, drawn over the screen.
void DrawHelpBox(common::Console& console);

// Clears the screen, says goodbye and ends the program with exit code 0.
[[noreturn]] void Quit(PexoState& state);

}  // namespace pexo
