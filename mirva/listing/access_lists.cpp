// The "read at" / "write at" lines of data sections: the instructions that
// access a data byte as a whole or bit by bit.
#include "mirva/listing/access_lists.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/wrapped_items.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mirva {

namespace {

constexpr std::size_t kItemLength = 5;  // "$" and four digits

// The sources, or the prefix and "-" when nothing accessed the byte that
// way. Sources that stand on one line are laid out in it straight away.
void WriteAccessItems(Listing& listing, std::string_view prefix,
                      std::span<const std::uint16_t> sources, const ItemWrap& wrap) {
  const std::size_t length = sources.empty() ? 1 : sources.size() * (kItemLength + 1) - 1;
  if (WrappedItems::OnOneLine(length, wrap)) {
    char* const line = ListLineRoom(listing, prefix.size() + length);
    prefix.copy(line, prefix.size());
    char* at = line + prefix.size();
    if (sources.empty()) *at = '-';
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (i != 0) *at++ = ',';
      at[0] = '$';
      common::WriteHexDigits(at + 1, sources[i], 4);
      at += kItemLength;
    }
    EndListLine(listing, std::string_view(line, prefix.size() + length));
    return;
  }
  WrappedItems items(listing, prefix, wrap);
  char item[kItemLength] = {'$'};
  for (const std::uint16_t from : sources) {
    common::WriteHexDigits(item + 1, from, 4);
    items.Add(std::string_view(item, sizeof item));
  }
  items.Finish();
}

// ";      read at  " and ";      write at ": 16 characters either way;
// made in the listing's line head, which keeps its room.
std::string& AccessPrefix(Listing& listing, std::string_view verb) {
  std::string& prefix = listing.lineHead;
  prefix.assign(";      ");
  prefix += verb;
  prefix += " at ";
  prefix.append(verb.size() < 5 ? 5 - verb.size() : 0, ' ');
  return prefix;
}

void RequireReferences(Listing& listing) {
  if (listing.references.empty()) InternalError(listing.state, "VW-6");
}

constexpr std::size_t kBits = 8;

}  // namespace

void WriteByteAccessList(Listing& listing, std::string_view verb, RefKind kind) {
  RequireReferences(listing);
  static constexpr ItemWrap kWrap{56, ";               ", true};  // 15 blanks
  std::vector<std::uint16_t>& sources = listing.accessSources;
  sources.clear();
  for (const CrossReference& reference : listing.references) {
    if (reference.kind == kind) sources.push_back(reference.from);
  }
  WriteAccessItems(listing, AccessPrefix(listing, verb), sources, kWrap);
}

void WriteBitAccessList(Listing& listing, std::string_view verb, RefKind kind) {
  RequireReferences(listing);
  static constexpr ItemWrap kWrap{53, ";                  ", true};  // 18 blanks
  // The sources of each bit in the order of the references, bit after bit:
  // counted, then placed, in two passes over the references.
  std::array<std::size_t, kBits + 1> begin{};
  for (const CrossReference& reference : listing.references) {
    if (reference.kind == kind && reference.bit < kBits) ++begin[reference.bit + 1];
  }
  for (std::size_t bit = 1; bit <= kBits; ++bit) begin[bit] += begin[bit - 1];
  std::vector<std::uint16_t>& sources = listing.accessSources;
  sources.resize(begin[kBits]);
  std::array<std::size_t, kBits> placed{};
  std::copy_n(begin.begin(), kBits, placed.begin());
  for (const CrossReference& reference : listing.references) {
    if (reference.kind == kind && reference.bit < kBits) sources[placed[reference.bit]++] = reference.from;
  }
  const std::span<const std::uint16_t> all(sources);
  // The first bit's line carries the verb; the others have blanks under it.
  std::string& prefix = AccessPrefix(listing, verb);
  prefix += "#0 ";
  WriteAccessItems(listing, prefix, all.subspan(0, begin[1]), kWrap);
  prefix.assign(1, ';');
  prefix.append(15, ' ');
  prefix += "#0 ";
  const std::size_t digit = prefix.size() - 2;
  for (std::size_t bit = 1; bit < kBits; ++bit) {
    prefix[digit] = static_cast<char>('0' + bit);
    WriteAccessItems(listing, prefix, all.subspan(begin[bit], begin[bit + 1] - begin[bit]), kWrap);
  }
}

}  // namespace mirva
