// Comma lists that run over several listing lines: cross references, access
// lists and the values of table directives.
#include "mirva/listing/wrapped_items.h"

#include "mirva/listing/line_writer.h"

#include <algorithm>

namespace mirva {

// Collects a prefix and items in the listing's shared line buffer, writes the line when the next
// item does not fit, and starts again with the continuation prefix. itemsStart_ marks the end of
// the prefix, so the limit counts item text alone. Finish must follow the last Add, or the last
// line is lost.
WrappedItems::WrappedItems(Listing& listing, std::string_view prefix, const ItemWrap& wrap)
    : listing_(listing), wrap_(wrap), line_(listing.itemLine) {
  Append(prefix);
  itemsStart_ = used_;
}

WrappedItems::WrappedItems(Listing& listing, int address, std::string_view directive,
                           const ItemWrap& wrap)
    : WrappedItems(listing, directive, wrap) {
  directive_ = true;
  address_ = address;
}

void WrappedItems::Grow(std::size_t more) {
  // The sum makes room even in an empty buffer: 5 characters give it 69.
  line_.resize(std::max(2 * line_.size(), used_ + more + 64));
}

void WrappedItems::Append(std::string_view text) {
  if (used_ + text.size() > line_.size()) Grow(text.size());
  text.copy(line_.data() + used_, text.size());
  used_ += text.size();
}

void WrappedItems::WriteLine() {
  if (!directive_) {
    WriteListLine(listing_, Line());
    return;
  }
  ListingLine& record = listing_.directiveLine;
  record.address = address_;
  record.labelled = true;
  record.bytes.clear();
  record.text.assign(Line());
  record.operands.clear();
  record.comment.clear();
  WriteListingLine(listing_, record);
  address_ = kNoAddress;
}

bool WrappedItems::AddOnNewLine(std::string_view item) {
  // This comma is not counted against the limit, so a full line can reach limit + 1 characters.
  if (wrap_.commaAtBreak) Append(",");
  WriteLine();
  used_ = 0;
  Append(wrap_.continuation);
  itemsStart_ = used_;
  // There is no second check, so an overlong item stays whole.
  Append(item);
  return true;
}

void WrappedItems::Finish() {
  if (used_ != itemsStart_) WriteLine();
}

}  // namespace mirva
