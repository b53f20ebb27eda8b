// Steps 3 to 5 of a run: overlap check, sorting, and the output listing.
#pragma once

#include <string>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void CheckOverlaps(MirvaState& state);
void SortAndCopy(MirvaState& state);
void GenerateListing(MirvaState& state);

// Takes one line's worth of comma-separated items off the list.
std::string TakeListChunk(std::string& list, int width);

}  // namespace mirva
