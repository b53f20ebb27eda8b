// Comma lists that run over several listing lines: cross references, access
// lists and the values of table directives.
#include "mirva/listing/wrapped_items.h"

#include "mirva/listing/line_writer.h"

namespace mirva {

WrappedItems::WrappedItems(Listing& listing, std::string_view prefix, const ItemWrap& wrap)
    : listing_(listing), wrap_(wrap), line_(listing.itemLine), itemsStart_(prefix.size()) {
  line_.assign(prefix);
}

void WrappedItems::Add(std::string_view item) {
  added_ = true;
  if (item.size() + ItemsLength() + 1 <= wrap_.limit) {
    if (ItemsLength() != 0) line_ += ',';
    line_ += item;
    return;
  }
  if (wrap_.commaAtBreak) line_ += ',';
  WriteListLine(listing_, line_);
  line_.assign(wrap_.continuation);
  itemsStart_ = line_.size();
  line_ += item;
}

void WrappedItems::Finish() {
  if (ItemsLength() != 0) WriteListLine(listing_, line_);
}

}  // namespace mirva
