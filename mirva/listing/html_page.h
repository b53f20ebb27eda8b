// The listing as one self-contained HTML page: every line of it in the same
// text, an anchor on every line that begins an address, a link on every
// address a line names, and a table of contents of the sections.
#pragma once

#include "mirva/listing/listing_copy.h"

#include <string>

namespace mirva {

struct MirvaState;

// The page as UTF-8 text with "\n" line ends.
std::string HtmlPageText(const MirvaState& state, const ListingCopy& copy);

// Text of the page: "&", "<", ">" and '"' as entities, CP437 as UTF-8.
std::string HtmlText(std::string_view cp437);

}  // namespace mirva
