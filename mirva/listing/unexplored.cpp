// Bytes that nothing in the analysis or the configuration explains, alone or
// as a table; a named address always starts a section of its own.
#include "mirva/analysis/attributes.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

constexpr std::uint16_t kUnexploredBlockMask = 0xFFFF & ~EXCLUDE;

bool HasName(const MirvaState& state, int address) {
  return address >= 0 && address < static_cast<int>(state.names.size()) &&
         !state.names[address].empty();
}

}  // namespace

void ListUnexplored(MirvaState& state, int& address) {
  const int start = address;
  SectionOpen(state);
  const int blockEnd = BlockEnd(state, start, kUnexploredBlockMask);
  int end = start;
  while (end < blockEnd && !HasName(state, end + 1)) ++end;
  if (end == start) {
    WriteTitleBlock(state, start, "Unexplored byte (maybe addressed by Index Register)");
  } else {
    WriteTitleBlock(state, start, "Unexplored byte table (maybe addressed by Index Register)");
    WriteComment(state, "Length: " + DecimalText(end - start + 1) + " byte");
  }
  if (HasName(state, start)) WriteComment(state, "never used");
  SectionClose(state);
  ByteBlockLines(state, start, end);
  address = end;
  WriteListLine(state, "");
}

}  // namespace mirva
