// Comma lists that run over several listing lines: cross references, access
// lists and the values of table directives.
#pragma once

#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mirva {

// How a comma list that runs over several listing lines is broken.
struct ItemWrap {
  std::size_t limit;              // an item joins a line while items + 1 + it fit
  std::string_view continuation;  // prefix of every line after the first
  bool commaAtBreak;              // a broken line ends with ","
};

// Writes `prefix` and the items added, separated by ",", in as many lines as
// the wrap needs; nothing when no item is added. A line is written when the
// next item does not fit on it, the last one by Finish(). One list at a time
// is filled in the listing's item line. A directive's list is written as
// listing lines: the first at the address, those after it without one.
class WrappedItems {
 public:
  WrappedItems(Listing& listing, std::string_view prefix, const ItemWrap& wrap);
  WrappedItems(Listing& listing, int address, std::string_view directive, const ItemWrap& wrap);
  WrappedItems(const WrappedItems&) = delete;
  WrappedItems& operator=(const WrappedItems&) = delete;

  // Whether items that take `length` characters with their commas stand
  // on one line.
  static bool OnOneLine(std::size_t length, const ItemWrap& wrap) { return length <= wrap.limit; }

  // Answers whether the item began a new line, the one before written.
  bool Add(std::string_view item) {
    added_ = true;
    const std::size_t length = used_ - itemsStart_;
    if (!OnOneLine(length + 1 + item.size(), wrap_)) return AddOnNewLine(item);
    const std::size_t comma = length != 0 ? 1 : 0;
    if (used_ + comma + item.size() > line_.size()) Grow(comma + item.size());
    char* at = line_.data() + used_;
    if (comma != 0) *at = ',';
    item.copy(at + comma, item.size());
    used_ += comma + item.size();
    return false;
  }
  void Finish();
  bool Empty() const { return !added_; }

 private:
  // The line so far: the first `used_` characters of the buffer.
  std::string_view Line() const { return std::string_view(line_.data(), used_); }
  void Append(std::string_view text);
  void Grow(std::size_t more);
  void WriteLine();
  bool AddOnNewLine(std::string_view item);

  Listing& listing_;
  ItemWrap wrap_;
  // The listing's item line, a buffer that keeps its room from list to
  // list: the prefix and the items so far are its first `used_` characters.
  std::string& line_;
  std::size_t used_ = 0;
  std::size_t itemsStart_ = 0;  // where the items begin
  bool added_ = false;
  bool directive_ = false;
  int address_ = kNoAddress;  // of the directive's next line
};

}  // namespace mirva
