// The "read at" / "write at" lines of a data address.
#pragma once

#include "mirva/analysis/cross_reference.h"
#include "mirva/listing/listing_state.h"

#include <string_view>

namespace mirva {

struct MirvaState;

// The lines of the current address with the references of the kind: the
// byte or the bit accesses.
void WriteByteAccessList(Listing& listing, std::string_view verb, RefKind kind);
void WriteBitAccessList(Listing& listing, std::string_view verb, RefKind kind);

}  // namespace mirva
