// The help box over the screen.
#pragma once

#include "common/console/console.h"
#include "pexo/viewer/pexo_state.h"

namespace pexo {

// Shows the help box, waits for a key and redraws the screen.
void ShowHelpBox(PexoState& state);
// The box itself, drawn over the screen.
void DrawHelpBox(common::Console& console);

}  // namespace pexo
