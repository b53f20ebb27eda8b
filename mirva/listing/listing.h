// The output listing: its head and the walk over the address space.
#pragma once

#include "common/host/clock.h"
#include "mirva/listing/listing_state.h"

#include <string>

namespace mirva {

struct Settings;

struct MirvaState;

// The options as the settings give them, for a run that was not cut short.
ListingOptions OptionsAsSet(const Settings& settings);

// Writes the output file as the options say; its header says it was made at
// `madeOn`.
void GenerateListing(MirvaState& state, const common::LocalTime& madeOn,
                     const ListingOptions& options);

// The head of the listing: header box, error banner, error list, the
// AUSGABELISTING frame and the "org $0" lines.
void WriteListingHeader(Listing& listing, const common::LocalTime& madeOn);
// "MM-DD-YYYY at HH:MM:SS", rounded to the nearest second.
std::string MadeOnText(const common::LocalTime& time);

}  // namespace mirva
