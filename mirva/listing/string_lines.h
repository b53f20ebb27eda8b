// The lines of a string block: printable runs in quotes, other bytes as
// numbers.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void StringLines(Listing& listing, int start, int end);

}  // namespace mirva
