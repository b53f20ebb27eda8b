// The "read at" / "write at" lines of data sections: the instructions that
// access a data byte as a whole or bit by bit.
#include "mirva/listing/access_lists.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/wrapped_items.h"

#include <string>

namespace mirva {

namespace {

constexpr int kAnyBit = -1;

// The sources of the current address's references of one kind (and, for
// bit references, one bit number), or the prefix and "-" when nothing
// accessed the byte that way.
void WriteAccessItems(Listing& listing, std::string_view prefix, RefKind kind, int bit,
                      const ItemWrap& wrap) {
  WrappedItems items(listing, prefix, wrap);
  char item[5] = {'$'};
  for (const CrossReference& reference : listing.references) {
    if (reference.kind != kind) continue;
    if (bit != kAnyBit && reference.bit != bit) continue;
    common::WriteHexDigits(item + 1, reference.from, 4);
    items.Add(std::string_view(item, sizeof item));
  }
  if (items.Empty()) {
    std::string line(prefix);
    line += '-';
    WriteListLine(listing, line);
    return;
  }
  items.Finish();
}

// ";      read at  " and ";      write at ": 16 characters either way.
std::string AccessPrefix(std::string_view verb) {
  return ";      " + std::string(verb) + " at " +
         std::string(verb.size() < 5 ? 5 - verb.size() : 0, ' ');
}

void RequireReferences(Listing& listing) {
  if (listing.references.empty()) InternalError(listing.state, "VW-6");
}

}  // namespace

void WriteByteAccessList(Listing& listing, std::string_view verb, RefKind kind) {
  RequireReferences(listing);
  static constexpr ItemWrap kWrap{56, ";               ", true};  // 15 blanks
  WriteAccessItems(listing, AccessPrefix(verb), kind, kAnyBit, kWrap);
}

void WriteBitAccessList(Listing& listing, std::string_view verb, RefKind kind) {
  RequireReferences(listing);
  static constexpr ItemWrap kWrap{53, ";                  ", true};  // 18 blanks
  // The first bit's line carries the verb; the others have blanks under it.
  std::string prefix = AccessPrefix(verb) + "#0 ";
  WriteAccessItems(listing, prefix, kind, 0, kWrap);
  prefix = ";" + std::string(14, ' ') + " #0 ";
  const std::size_t digit = prefix.size() - 2;
  for (int bit = 1; bit < 8; ++bit) {
    prefix[digit] = static_cast<char>('0' + bit);
    WriteAccessItems(listing, prefix, kind, bit, kWrap);
  }
}

}  // namespace mirva
