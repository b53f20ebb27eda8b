// The data blocks defined in the configuration file: individually listed
// bytes and words, strings, byte tables and word tables.
#include <string>

#include "mirva/analysis/attributes.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

struct ConfiguredKind {
  std::uint16_t mask;
  std::string_view title;
  bool words;  // length counted in words
  void (*dataLines)(MirvaState& state, int start, int end);
};

void EachByteLine(MirvaState& state, int start, int end) {
  for (int j = start; j <= end; ++j) DataByteLine(state, j);
}

void EachWordLine(MirvaState& state, int start, int end) {
  for (int j = start; j <= end; j += 2) DataWordLine(state, j);
}

constexpr ConfiguredKind kBytes{STRING | BYTETABLE | TABLESTART, "Bytes", false, EachByteLine};
constexpr ConfiguredKind kWords{STRING | WORDTABLE | TABLESTART, "Words", true, EachWordLine};
constexpr ConfiguredKind kString{STRING | WORDTABLE | BYTETABLE | TABLESTART, "String", false,
                                 StringLines};
constexpr ConfiguredKind kByteTable{BYTETABLE | TABLESTART, "Byte table", false, TableByteLines};
constexpr ConfiguredKind kWordTable{WORDTABLE | TABLESTART, "Word table", true, TableWordLines};

void ListConfiguredBlock(MirvaState& state, int& address, const ConfiguredKind& kind) {
  const int start = address;
  const int end = BlockEnd(state, start, kind.mask);
  const int length = end - start + 1;
  SectionOpen(state);
  WriteTitleBlock(state, start, std::string(kind.title) + " (defined in " + state.configName + ")");
  WriteComment(state, "Length: " + (kind.words ? DecimalText(length / 2) + " word"
                                               : DecimalText(length) + " byte"));
  SectionClose(state);
  kind.dataLines(state, start, end);
  address = end;
  WriteListLine(state, "");
}

}  // namespace

void ListBytes(MirvaState& state, int& address) { ListConfiguredBlock(state, address, kBytes); }
void ListWords(MirvaState& state, int& address) { ListConfiguredBlock(state, address, kWords); }
void ListString(MirvaState& state, int& address) { ListConfiguredBlock(state, address, kString); }
void ListByteTable(MirvaState& state, int& address) {
  ListConfiguredBlock(state, address, kByteTable);
}
void ListWordTable(MirvaState& state, int& address) {
  ListConfiguredBlock(state, address, kWordTable);
}

}  // namespace mirva
