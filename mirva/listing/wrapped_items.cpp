// Comma lists that run over several listing lines: cross references, access
// lists and the values of table directives.
#include "mirva/listing/wrapped_items.h"

#include "mirva/listing/line_writer.h"

namespace mirva {

WrappedItems::WrappedItems(Listing& listing, std::string_view prefix, const ItemWrap& wrap)
    : listing_(listing), wrap_(wrap), line_(listing.itemLine), itemsStart_(prefix.size()) {
  line_.assign(prefix);
}

WrappedItems::WrappedItems(Listing& listing, int address, std::string_view directive,
                           const ItemWrap& wrap)
    : WrappedItems(listing, directive, wrap) {
  directive_ = true;
  address_ = address;
}

void WrappedItems::WriteLine() {
  if (!directive_) {
    WriteListLine(listing_, line_);
    return;
  }
  // The record lends the line's text for the write, without a copy.
  ListingLine& record = listing_.directiveLine;
  record.address = address_;
  record.labelled = true;
  record.bytes.clear();
  record.operands.clear();
  record.comment.clear();
  record.text.swap(line_);
  WriteListingLine(listing_, record);
  record.text.swap(line_);
  address_ = kNoAddress;
}

bool WrappedItems::AddOnNewLine(std::string_view item) {
  if (wrap_.commaAtBreak) line_ += ',';
  WriteLine();
  line_.assign(wrap_.continuation);
  itemsStart_ = line_.size();
  line_ += item;
  return true;
}

void WrappedItems::Finish() {
  if (ItemsLength() != 0) WriteLine();
}

}  // namespace mirva
