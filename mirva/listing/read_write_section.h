// The read/write section of a routine header: what the routine and all it
// calls and jumps to reach.
#pragma once

#include "mirva/listing/listing_state.h"
#include "mirva/listing/retrace.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {

void WriteReadWriteSection(Listing& listing, int entry);

// The accesses as a comma list; side 0 reads, 1 writes.
std::string AccessList(const ReachedAccesses& reached, std::uint16_t byteBit,
                       std::uint16_t bitBit, int side);
// The lines of "read " or "write" and the list, wrapped at 60 characters,
// added to `lines`.
void AccessLines(std::string_view label, std::string_view list, AccessLineBlock& lines);

}  // namespace mirva
