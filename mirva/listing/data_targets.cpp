// Targets of calls and jumps that lie outside code, listed with the bytes
// that follow them and look alike.
#include "mirva/listing/data_targets.h"

#include "mirva/analysis/attributes.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/references.h"

#include <string_view>

namespace mirva {

namespace {

// Block masks: every bit but EXCLUDE and the target kinds of the section.
constexpr std::uint16_t kCallTargetBlockMask = 0xFFFF & ~(EXCLUDE | kCallKindMask);
constexpr std::uint16_t kJumpTargetBlockMask = 0xFFFF & ~(EXCLUDE | kJumpKindMask);

void ListTargetInData(Listing& listing, int& address, std::string_view title,
                      std::string_view verb, std::uint16_t blockMask) {
  const int start = address;
  SectionOpen(listing);
  WriteTitleBlock(listing, start, title);
  WriteReferenceList(listing, verb);
  SectionClose(listing);
  const int end = BlockEnd(listing.state, start, blockMask);
  ByteBlockLines(listing, start, end);
  address = end;
  WriteListLine(listing, "");
}

}  // namespace

void ListJumpToSubroutineInData(Listing& listing, int& address) {
  ListTargetInData(listing, address, "Jump to subroutine in data area", "call",
                   kCallTargetBlockMask);
}

void ListJumpIntoData(Listing& listing, int& address) {
  ListTargetInData(listing, address, "Jump into data area", "jump", kJumpTargetBlockMask);
}

}  // namespace mirva
