// The single data bytes the analysis found accessed: by bytes, by bits, or
// both. Each writer takes the address and leaves it at the last address of
// its block.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void ListMixedSizeDataByte(Listing& listing, int& address);
void ListDataByte(Listing& listing, int& address);
void ListDataBitArray(Listing& listing, int& address);

}  // namespace mirva
