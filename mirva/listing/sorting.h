// The sorting after the analysis: cross references by their sources, and
// the attribute words saved for the listing.
#pragma once

namespace mirva {

struct MirvaState;

void SortAndCopy(MirvaState& state);

// Sorts the cross references of one address by their sources.
void SortReferences(MirvaState& state, int address);

}  // namespace mirva
