// The viewer draws in frames: everything drawn between two waits for a key
// reaches the terminal as one write, so a held key redraws without flicker.
#pragma once

#include "common/console/console.h"

namespace pexo {

// Inside a frame: presents what has been drawn, waits for a key, and opens
// the next frame for what the key changes.
common::Key PresentAndWaitKey(common::Console& console);

}  // namespace pexo
