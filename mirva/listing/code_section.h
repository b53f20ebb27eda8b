// The code section: routine headers, cross-reference lists, instruction lines.
#pragma once

#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

// Lists the instruction at `address`; leaves it at the instruction's last byte.
void ListCode(Listing& listing, int& address);
// The cross references of the address become the ones being listed.
void CollectReferences(Listing& listing, int address);
// "called from" / "jumped from" lines; verb is "call" or "jump".
void WriteReferenceList(Listing& listing, std::string_view verb);

// How a comma list that runs over several listing lines is broken.
struct ItemWrap {
  std::size_t limit;              // an item joins a line while items + 1 + it fit
  std::string_view continuation;  // prefix of every line after the first
  bool commaAtBreak;              // a broken line ends with ","
};

// Writes `prefix` and the items added, separated by ",", in as many lines as
// the wrap needs; nothing when no item is added. A line is written when the
// next item does not fit on it, the last one by Finish(). One list at a time
// is filled in the listing's item line.
class WrappedItems {
 public:
  WrappedItems(Listing& listing, std::string_view prefix, const ItemWrap& wrap);
  WrappedItems(const WrappedItems&) = delete;
  WrappedItems& operator=(const WrappedItems&) = delete;

  void Add(std::string_view item);
  void Finish();
  bool Empty() const { return !added_; }

 private:
  std::size_t ItemsLength() const { return line_.size() - itemsStart_; }

  Listing& listing_;
  ItemWrap wrap_;
  std::string& line_;  // the listing's item line: the prefix and the items so far
  std::size_t itemsStart_;  // where its items begin
  bool added_ = false;
};

}  // namespace mirva
