// Data bytes that the analysis found to be read or written: as whole bytes,
// bit by bit, or both.
#include "mirva/listing/data_bytes.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/access_lists.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/references.h"

#include <string_view>

namespace mirva {

namespace {

void ByteAccessLines(Listing& listing) {
  WriteByteAccessList(listing, "read", RefKind::ByteRead);
  WriteByteAccessList(listing, "write", RefKind::ByteWritten);
}

void BitAccessLines(Listing& listing) {
  WriteBitAccessList(listing, "read", RefKind::BitRead);
  WriteBitAccessList(listing, "write", RefKind::BitWritten);
}

void MixedAccessLines(Listing& listing) {
  WriteComment(listing, "used at bit array:");
  BitAccessLines(listing);
  WriteListLine(listing, ";");
  WriteComment(listing, "used at byte:");
  ByteAccessLines(listing);
}

// One data byte: its accesses, the callers or jumpers when code also goes
// there, and its "db" line.
void ListAccessedByte(Listing& listing, int address, std::string_view title,
                      void (*accessLines)(Listing&)) {
  const std::uint16_t attributes = listing.state.savedAttributes[address];
  SectionOpen(listing);
  WriteTitleBlock(listing, address, title);
  WriteListLine(listing, ";");
  accessLines(listing);
  if ((attributes & (kCallKindMask | kJumpKindMask)) != 0) {
    WriteListLine(listing, ";");
    WriteReferenceList(listing, (attributes & kCallKindMask) != 0 ? "call" : "jump");
  }
  SectionClose(listing);
  DataByteLine(listing, address);
  WriteListLine(listing, "");
}

}  // namespace

void ListDataByte(Listing& listing, int& address) {
  ListAccessedByte(listing, address, "Data byte", ByteAccessLines);
}

void ListMixedSizeDataByte(Listing& listing, int& address) {
  ListAccessedByte(listing, address, "Mixed size data byte", MixedAccessLines);
}

void ListDataBitArray(Listing& listing, int& address) {
  ListAccessedByte(listing, address, "Data bit array", BitAccessLines);
}

}  // namespace mirva
