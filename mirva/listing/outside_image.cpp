// The asm listing around bytes outside the loaded image: comment lines and
// equates for them, an org line where the image goes on.
#include "mirva/listing/outside_image.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/line_writer.h"

#include <string>

namespace mirva {
namespace {

std::string Address(int address) { return "$" + common::HexDigits(address, 4); }

// For $0010 to $001f the comment says "not loaded: $0010-$001f (16 byte)"; a single address stands
// without a range.
void WriteLeftOut(Listing& listing, int first, int last) {
  const int count = last - first + 1;
  const std::string where = count == 1 ? Address(first) : Address(first) + "-" + Address(last);
  WriteComment(listing, "not loaded: " + where + " (" + DecimalText(count) + " byte)");
  const MirvaState& state = listing.state;
  for (int address = first; address <= last; ++address) {
    // An address without a reference needs no equate. For the others the equate gives the value
    // without assembling a byte.
    if ((state.savedAttributes[static_cast<std::size_t>(address)] & kReferenceMask) == 0) continue;
    WriteListingLine(listing, ListingLine{address, true, "", "equ " + Address(address), {}, ""});
  }
  // The bytes of this run were not assembled, so the next ones would land too low without an org
  // line.
  listing.orgNeeded = true;
}

}  // namespace

void SplitAtImage(Listing& listing, int first, int last,
                  const std::function<void(Listing&, int, int)>& write) {
  const MirvaState& state = listing.state;
  int runStart = first;
  while (runStart <= last) {
    const bool inImage = IsKnownByte(state, runStart);
    // The bound is tested first, so no address past last is looked up. With an image ending at
    // $000f, $000e-$0012 splits into $000e-$000f and $0010-$0012.
    int runEnd = runStart;
    while (runEnd < last && IsKnownByte(state, runEnd + 1) == inImage) ++runEnd;
    if (inImage) {
      PlaceAssembler(listing, runStart);
      write(listing, runStart, runEnd);
    } else {
      WriteLeftOut(listing, runStart, runEnd);
    }
    runStart = runEnd + 1;
  }
}

void PlaceAssembler(Listing& listing, int address) {
  if (!listing.orgNeeded) return;
  WriteListingLine(listing, ListingLine{kNoAddress, false, "", "org " + Address(address), {}, ""});
  // One org line per gap. The flag lives in the listing, so a gap at the end of one range still
  // counts for the next.
  listing.orgNeeded = false;
}

}  // namespace mirva
