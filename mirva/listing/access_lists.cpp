// The "read at" / "write at" lines of data sections: the instructions that
// access a data byte as a whole or bit by bit.
#include <string>
#include <vector>

#include "common/instruction/formatter.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

constexpr int kAnyBit = -1;

// Source addresses of the current address's references of one kind (and,
// for bit references, one bit number).
std::vector<std::string> AccessSources(const Listing& listing, RefKind kind, int bit) {
  std::vector<std::string> items;
  for (const CrossReference& reference : listing.references) {
    if (reference.kind != kind) continue;
    if (bit != kAnyBit && reference.bit != bit) continue;
    items.push_back("$" + common::HexDigits(reference.from, 4));
  }
  return items;
}

// The items, or the prefix and "-" when nothing accessed the byte that way.
void WriteAccessItems(Listing& listing, const std::string& prefix,
                      const std::vector<std::string>& items, const ItemWrap& wrap) {
  if (items.empty()) {
    WriteListLine(listing, prefix + "-");
    return;
  }
  WriteWrappedItems(listing, prefix, items, wrap);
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
  WriteAccessItems(listing, AccessPrefix(verb), AccessSources(listing, kind, kAnyBit),
                   ItemWrap{56, ";" + std::string(15, ' '), true});
}

void WriteBitAccessList(Listing& listing, std::string_view verb, RefKind kind) {
  RequireReferences(listing);
  const ItemWrap wrap{53, ";" + std::string(18, ' '), true};
  for (int bit = 0; bit < 8; ++bit) {
    const std::string prefix = bit == 0
                                   ? AccessPrefix(verb) + "#0 "
                                   : ";" + std::string(14, ' ') + " #" + DecimalText(bit) + " ";
    WriteAccessItems(listing, prefix, AccessSources(listing, kind, bit), wrap);
  }
}

}  // namespace mirva
