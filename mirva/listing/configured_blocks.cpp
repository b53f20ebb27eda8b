// The data blocks defined in the configuration file: individually listed
// bytes and words, strings, byte tables and word tables.
#include "mirva/listing/configured_blocks.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_lines.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/string_lines.h"

#include <string>

namespace mirva {

namespace {

// What sets one kind of configured block apart from another; ListConfiguredBlock treats them all
// alike and takes the differences from here.
struct ConfiguredKind {
  std::uint16_t mask;
  std::string_view title;
  // Affects only the length shown in the heading; dataLines gets byte addresses either way.
  bool words;  // length counted in words
  void (*dataLines)(Listing& listing, int start, int end);
};

void EachByteLine(Listing& listing, int start, int end) {
  for (int j = start; j <= end; ++j) DataByteLine(listing, j);
}

// Steps two bytes a line: a block from $0200 to $0205 gives lines at $0200, $0202 and $0204.
void EachWordLine(Listing& listing, int start, int end) {
  for (int j = start; j <= end; j += 2) DataWordLine(listing, j);
}

constexpr ConfiguredKind kBytes{STRING | BYTETABLE | TABLESTART, "Bytes", false, EachByteLine};
constexpr ConfiguredKind kWords{STRING | WORDTABLE | TABLESTART, "Words", true, EachWordLine};
constexpr ConfiguredKind kString{STRING | WORDTABLE | BYTETABLE | TABLESTART, "String", false,
                                 StringLines};
constexpr ConfiguredKind kByteTable{BYTETABLE | TABLESTART, "Byte table", false, TableByteLines};
constexpr ConfiguredKind kWordTable{WORDTABLE | TABLESTART, "Word table", true, TableWordLines};

// On entry address is the first byte of the block, on return its last byte and not the one after,
// so going on to what follows takes one more step.
void ListConfiguredBlock(Listing& listing, int& address, const ConfiguredKind& kind) {
  const MirvaState& state = listing.state;
  const int start = address;
  const int end = BlockEnd(state, start, kind.mask);
  // The end is inclusive, hence the + 1: $0200 to $0205 is 6 bytes, shown as "6 byte" or, for a
  // kind counted in words, "3 word".
  const int length = end - start + 1;
  SectionOpen(listing);
  WriteTitleBlock(listing, start,
                  std::string(kind.title) + " (defined in " + state.configName + ")");
  WriteComment(listing, "Length: " + (kind.words ? DecimalText(length / 2) + " word"
                                               : DecimalText(length) + " byte"));
  // Closed before the data lines, so that the section holds just the title and the length.
  SectionClose(listing);
  kind.dataLines(listing, start, end);
  address = end;
  WriteListLine(listing, "");
}

}  // namespace

// The entry points differ only in the kind they pass; address is advanced through the reference.
void ListBytes(Listing& listing, int& address) { ListConfiguredBlock(listing, address, kBytes); }
void ListWords(Listing& listing, int& address) { ListConfiguredBlock(listing, address, kWords); }
void ListString(Listing& listing, int& address) { ListConfiguredBlock(listing, address, kString); }
void ListByteTable(Listing& listing, int& address) {
  ListConfiguredBlock(listing, address, kByteTable);
}
void ListWordTable(Listing& listing, int& address) {
  ListConfiguredBlock(listing, address, kWordTable);
}

}  // namespace mirva
