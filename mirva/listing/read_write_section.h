// The read/write section of a routine header, computed by re-tracing the
// routine on the live maps.
#pragma once

#include "mirva/analysis/address_set.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {

void WriteReadWriteSection(Listing& listing, int entry);

// The accesses of the live maps as a comma list; side 0 reads, 1 writes.
// `addresses` are the ones that may carry an access; every other address is
// taken to carry none.
std::string AccessList(const MirvaState& state, const AddressSet& addresses,
                       std::uint16_t byteBit, std::uint16_t bitBit, int side);
// "read " or "write" and the list, wrapped at 60 characters.
void WriteAccessLines(Listing& listing, std::string_view label, std::string_view list);

}  // namespace mirva
