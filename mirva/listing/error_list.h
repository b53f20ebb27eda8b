// The error list at the head of the listing.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

struct MirvaState;

void WriteErrorList(Listing& listing);

}  // namespace mirva
