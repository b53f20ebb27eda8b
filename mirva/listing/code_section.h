// The code section: routine headers and instruction lines.
#pragma once

#include "mirva/listing/listing_state.h"

namespace mirva {

// Lists the instruction at `address`; leaves it at the instruction's last byte.
void ListCode(Listing& listing, int& address);

}  // namespace mirva
