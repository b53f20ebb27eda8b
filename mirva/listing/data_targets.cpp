// Targets of calls and jumps that lie outside code, listed with the bytes
// that follow them and look alike.
#include "mirva/listing/data_targets.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/references.h"

#include <string>
#include <string_view>

namespace mirva {

namespace {

// Block masks: every bit but EXCLUDE and the target kinds of the section.
constexpr std::uint16_t kCallTargetBlockMask = ComplementMask(EXCLUDE | kCallKindMask);
constexpr std::uint16_t kJumpTargetBlockMask = ComplementMask(EXCLUDE | kJumpKindMask);

// With the symbols on, the targets that the block of the first one takes in
// keep their names and callers in its header.
void WriteMergedTargets(Listing& listing, int start, int end, std::string_view title,
                        std::string_view verb, std::uint16_t targetKinds) {
  if (!SymbolsOn(listing)) return;
  for (int address = start + 1; address <= end; ++address) {
    if ((listing.state.savedAttributes[static_cast<std::size_t>(address)] & targetKinds) == 0) {
      continue;
    }
    WriteListLine(listing, ";");
    WriteTitleBlock(listing, address, std::string(title) + " $" + common::HexDigits(address, 4));
    CollectReferences(listing, address);
    WriteReferenceList(listing, verb);
  }
  CollectReferences(listing, start);
}

void ListTargetInData(Listing& listing, int& address, std::string_view title,
                      std::string_view verb, std::uint16_t blockMask, std::uint16_t targetKinds) {
  const int start = address;
  const int end = BlockEnd(listing.state, start, blockMask);
  SectionOpen(listing);
  WriteTitleBlock(listing, start, title);
  WriteReferenceList(listing, verb);
  WriteMergedTargets(listing, start, end, title, verb, targetKinds);
  SectionClose(listing);
  ByteBlockLines(listing, start, end);
  address = end;
  WriteListLine(listing, "");
}

}  // namespace

void ListJumpToSubroutineInData(Listing& listing, int& address) {
  ListTargetInData(listing, address, "Jump to subroutine in data area", "call",
                   kCallTargetBlockMask, kCallKindMask);
}

void ListJumpIntoData(Listing& listing, int& address) {
  ListTargetInData(listing, address, "Jump into data area", "jump", kJumpTargetBlockMask,
                   kJumpKindMask);
}

}  // namespace mirva
