// The cross-reference lists of the code section.
#pragma once

#include "mirva/listing/listing_state.h"

#include <string_view>

namespace mirva {

// The cross references of the address become the ones being listed.
void CollectReferences(Listing& listing, int address);
// "called from" / "jumped from" lines; verb is "call" or "jump".
void WriteReferenceList(Listing& listing, std::string_view verb);

}  // namespace mirva
