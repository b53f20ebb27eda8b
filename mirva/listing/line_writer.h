// The output primitives of the listing: the line writer with its normal and
// asm modes, the frame and comment lines, the title block, number texts.
#pragma once

#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirva {

// "; " and 75 equals signs: the frame lines of the header and the error list.
inline constexpr std::string_view kEqualsFrame =
    "; ===========================================================================";

// The listing is source text for the assembler.
inline bool IsAsmListing(const Listing& listing) { return listing.options.kind == ListingKind::Asm; }

// A line written as it stands, without its trailing blanks: comment lines,
// frames and empty lines (an empty line is not written twice).
void WriteListLine(Listing& listing, std::string_view text);
// A line laid out in place in the file's buffer: the room for `length`
// characters, good until the next line; EndListLine then writes the text
// laid out in it as WriteListLine writes a line.
inline char* ListLineRoom(Listing& listing, std::size_t length) {
  return listing.file.LineRoom(length);
}
void EndListLine(Listing& listing, std::string_view room);
// Lines that carry their line ends already, none of them blank and none
// ending in a blank, as WriteListLine writes each.
void WriteEndedLines(Listing& listing, std::string_view lines);
// A line of addresses, bytes, instructions or directives, in the form of the
// listing's kind.
void WriteListingLine(Listing& listing, const ListingLine& line);
void WriteBoxLine(Listing& listing, std::string_view text);
void WriteComment(Listing& listing, std::string_view text);
void SectionOpen(Listing& listing);
void SectionClose(Listing& listing);
void WriteTitleBlock(Listing& listing, int address, std::string_view defaultTitle);
// The parts of a name, split at every "|".
std::vector<std::string_view> NameParts(std::string_view name);

std::string DecimalText(long number);

}  // namespace mirva
