// The read/write section of a routine header: what the routine and all it
// calls and jumps to reach.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void WriteReadWriteSection(Listing& listing, int entry);

}  // namespace mirva
