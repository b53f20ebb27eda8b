// Targets of calls and jumps that lie outside code, listed with the bytes
// that follow them and look alike.
#include <string_view>

#include "mirva/analysis/attributes.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

// Block masks: every bit but EXCLUDE and the target kinds of the section.
constexpr std::uint16_t kCallTargetBlockMask = 0xFFFF & ~(EXCLUDE | kCallKindMask);
constexpr std::uint16_t kJumpTargetBlockMask = 0xFFFF & ~(EXCLUDE | kJumpKindMask);

void ListTargetInData(MirvaState& state, int& address, std::string_view title,
                      std::string_view verb, std::uint16_t blockMask) {
  const int start = address;
  SectionOpen(state);
  WriteTitleBlock(state, start, title);
  WriteReferenceList(state, verb);
  SectionClose(state);
  const int end = BlockEnd(state, start, blockMask);
  ByteBlockLines(state, start, end);
  address = end;
  WriteListLine(state, "");
}

}  // namespace

void ListJumpToSubroutineInData(MirvaState& state, int& address) {
  ListTargetInData(state, address, "Jump to subroutine in data area", "call", kCallTargetBlockMask);
}

void ListJumpIntoData(MirvaState& state, int& address) {
  ListTargetInData(state, address, "Jump into data area", "jump", kJumpTargetBlockMask);
}

}  // namespace mirva
