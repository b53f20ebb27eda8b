// The data blocks the configuration defined: bytes, words, strings and
// tables. Each writer takes the start address and leaves it at the last
// address of its block.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void ListBytes(Listing& listing, int& address);
void ListWords(Listing& listing, int& address);
void ListString(Listing& listing, int& address);
void ListByteTable(Listing& listing, int& address);
void ListWordTable(Listing& listing, int& address);

}  // namespace mirva
