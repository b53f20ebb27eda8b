// The offer to save the whole state in the debug listing.
#pragma once

#include "mirva/analysis/debug_state.h"  // kDebugListingFile

#include <string_view>

namespace mirva {

struct MirvaState;

// Asks whether the status is to be saved; "j" or "J" writes the debug
// listing with `situation` in its title, any other key declines. With
// `wait`, a saved status is followed by a key wait in which ESC ends the
// program with **BREAK**.
// `readWriteLeftOut` as for WriteDebugListing.
void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait,
                     bool readWriteLeftOut = false);

}  // namespace mirva
