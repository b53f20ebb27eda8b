// The code section: routine headers, cross-reference lists, instruction lines.
#pragma once

#include <string_view>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

// Lists the instruction at `address`; leaves it at the instruction's last byte.
void ListCode(MirvaState& state, int& address);
// Fills state.listing.references from the cross-reference store.
void UnpackReferences(MirvaState& state, int address);
// "called from" / "jumped from" lines; verb is "call" or "jump".
void WriteReferenceList(MirvaState& state, std::string_view verb);

}  // namespace mirva
