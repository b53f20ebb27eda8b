// Calls and jumps whose targets lie in data. Each writer takes the start
// address and leaves it at the last address of its block.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

void ListJumpToSubroutineInData(Listing& listing, int& address);
void ListJumpIntoData(Listing& listing, int& address);

}  // namespace mirva
