// Bytes that nothing in the analysis or the configuration explains, alone or
// as a table; a named address always starts a section of its own.
#include "mirva/listing/unexplored.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"

#include <algorithm>

namespace mirva {

namespace {

// A block of unexplored bytes: the addresses that agree in all but EXCLUDE.
constexpr std::uint16_t kUnexploredBlockMask = kAllButExcludeMask;

}  // namespace

void ListUnexplored(Listing& listing, int& address) {
  const MirvaState& state = listing.state;
  const int start = address;
  SectionOpen(listing);
  const int blockEnd = BlockEnd(state, start, kUnexploredBlockMask);
  int end = std::max(start, blockEnd);
  // The next named address begins a section of its own.
  const int named = state.names.NextNamed(start + 1);
  if (named >= 0) end = std::min(end, named - 1);
  if (end == start) {
    WriteTitleBlock(listing, start, "Unexplored byte (maybe addressed by Index Register)");
  } else {
    WriteTitleBlock(listing, start, "Unexplored byte table (maybe addressed by Index Register)");
    WriteComment(listing, "Length: " + DecimalText(end - start + 1) + " byte");
  }
  if (!state.names[start].empty()) WriteComment(listing, "never used");
  SectionClose(listing);
  ByteBlockLines(listing, start, end);
  address = end;
  WriteListLine(listing, "");
}

}  // namespace mirva
