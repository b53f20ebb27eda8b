// The error list at the head of the listing.
#pragma once

#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

namespace mirva {

void WriteErrorList(Listing& listing);

}  // namespace mirva
