// The cursor and function keys of the viewer.
#pragma once

#include "common/console/keys.h"
#include "pexo/viewer/pexo_state.h"

namespace pexo {

// Reacts to a special key that ended the edit.
void HandleSpecialKey(PexoState& state, const common::Key& key);

}  // namespace pexo
