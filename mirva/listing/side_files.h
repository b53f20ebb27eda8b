// The optional files written beside the listing: the call graph (CallGraph)
// and the listing as a page (HtmlOutput). They are made from a copy of the
// listing taken while it is written and change nothing in it.
#pragma once

#include "mirva/analysis/settings.h"
#include "mirva/listing/listing_copy.h"

#include <string>
#include <string_view>

namespace mirva {

struct MirvaState;

// True when the configuration asks for a file beside the listing.
bool SideFilesWanted(const Settings& settings);

// Writes the files the configuration asks for and says so on the console.
void WriteSideFiles(MirvaState& state, const ListingCopy& copy);

// Writes a text of "\n"-ended lines to the file as the listing is written:
// under a temporary name first, with CR LF line ends.
void WriteTextFile(const std::string& dosName, std::string_view text);

}  // namespace mirva
