// Steps 3 to 5 of a run: overlap check, sorting, and the output listing.
#pragma once

#include <string>

#include "common/host/clock.h"
#include "common/host/files.h"
#include "mirva/analysis/mirva_state.h"

namespace mirva {

void CheckOverlaps(MirvaState& state);
void SortAndCopy(MirvaState& state);
void GenerateListing(MirvaState& state);

// Sorts the cross-reference entries of one address by from address.
void SortReferences(MirvaState& state, int address);

// The head of the listing: header box, error banner, error list, the
// AUSGABELISTING frame and the "org $0" lines.
void WriteListingHeader(MirvaState& state);
// "MM-DD-YYYY at HH:MM:SS", rounded to the nearest second.
std::string MadeOnText(const common::LocalTime& time);

// Takes one line's worth of comma-separated items off the list.
std::string TakeListChunk(std::string& list, int width);

}  // namespace mirva
