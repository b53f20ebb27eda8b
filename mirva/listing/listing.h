// What a run does after the analysis: the overlap check, the sorting, and
// the output listing.
#pragma once

#include "common/host/clock.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

#include <string>

namespace mirva {

void CheckOverlaps(MirvaState& state);
void SortAndCopy(MirvaState& state);
// Writes the output file; its header says it was made at `madeOn`.
void GenerateListing(MirvaState& state, const common::LocalTime& madeOn);

// Sorts the cross references of one address by their sources.
void SortReferences(MirvaState& state, int address);

// The head of the listing: header box, error banner, error list, the
// AUSGABELISTING frame and the "org $0" lines.
void WriteListingHeader(Listing& listing, const common::LocalTime& madeOn);
// "MM-DD-YYYY at HH:MM:SS", rounded to the nearest second.
std::string MadeOnText(const common::LocalTime& time);

// Takes one line's worth of comma-separated items off the list.
std::string TakeListChunk(std::string& list, int width);

}  // namespace mirva
