// The code section: routine headers, cross-reference lists, instruction lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

namespace mirva {

// Lists the instruction at `address`; leaves it at the instruction's last byte.
void ListCode(Listing& listing, int& address);
// The cross references of the address become the ones being listed.
void CollectReferences(Listing& listing, int address);
// "called from" / "jumped from" lines; verb is "call" or "jump".
void WriteReferenceList(Listing& listing, std::string_view verb);

// How a comma list that runs over several listing lines is broken.
struct ItemWrap {
  std::size_t limit;         // an item joins a line while items + 1 + it fit
  std::string continuation;  // prefix of every line after the first
  bool commaAtBreak;         // a broken line ends with ","
};

// Writes `prefix` and the items separated by ",", as many lines as the wrap
// needs; writes nothing when there are no items.
void WriteWrappedItems(Listing& listing, std::string prefix, const std::vector<std::string>& items,
                       const ItemWrap& wrap);

}  // namespace mirva
