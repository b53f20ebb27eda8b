// The help box over the screen.
#pragma once

#include "common/console/console.h"
#include "pexo/viewer/pexo_state.h"

namespace pexo {

// Shows the help box, waits for a key and redraws the screen. F1 turns to
// the second page, which waits for a key in turn.
void ShowHelpBox(PexoState& state);
// The box itself, drawn over the screen, and its second page.
void DrawHelpBox(common::Console& console);
void DrawSecondHelpPage(common::Console& console);

}  // namespace pexo
