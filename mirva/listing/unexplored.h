// The blocks the analysis did not reach.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

// Takes the start address and leaves it at the last address of the block.
void ListUnexplored(Listing& listing, int& address);

}  // namespace mirva
