// The code writer: one instruction line, preceded by a header block where a
// routine, a jump target or a piece of branched-to code begins.
#include "mirva/listing/code_section.h"

#include <cstdint>

#include "common/instruction/formatter.h"
#include "common/instruction/instruction_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/read_write_section.h"

namespace mirva {

namespace {

// Header of a routine entry or a jump target, with the read/write section
// when it is wanted.
void WriteTargetHeader(MirvaState& state, int address, std::uint16_t attributes,
                       std::string_view title, std::string_view verb) {
  SectionOpen(state);
  WriteTitleBlock(state, address, std::string(title) + common::HexDigits(address, 4));
  if ((attributes & EXCLUDE) == 0 && state.settings.readWrite != 0) {
    WriteListLine(state, ";");
    WriteReadWriteSection(state, address);
    WriteListLine(state, ";");
  }
  WriteReferenceList(state, verb);
  SectionClose(state);
}

// A branch target gets a header only where it starts a piece of code.
void WriteBranchTargetHeader(MirvaState& state, int address) {
  if (address > 0 && (state.savedAttributes[address - 1] & CODE) == 0) {
    SectionOpen(state);
    WriteTitleBlock(state, address, "Nearbranch Target $" + common::HexDigits(address, 4));
    WriteReferenceList(state, "jump");
    SectionClose(state);
  }
  if (state.listing.references.empty()) InternalError(state, "VW-6");
}

// Writes the header the address needs; answers whether it is labelled.
bool WriteCodeHeader(MirvaState& state, int address) {
  const std::uint16_t attributes = state.savedAttributes[address];
  if ((attributes & kCallKindMask) != 0) {
    WriteTargetHeader(state, address, attributes, "Subroutine $", "call");
    return true;
  }
  if ((attributes & (JMPTARGET | JMPTBTARGET)) != 0) {
    WriteTargetHeader(state, address, attributes, "Jumptarget $", "jump");
    return true;
  }
  if ((attributes & BRXTARGET) != 0) {
    WriteBranchTargetHeader(state, address);
    return true;
  }
  return false;
}

}  // namespace

void ListCode(MirvaState& state, int& address) {
  const int start = address;
  const std::uint8_t opcode = common::ImageByte(state.image, start);
  const bool labelled = WriteCodeHeader(state, start);

  int next = start;
  std::string line = common::FormatInstruction(state.opcodes, state.image, next);
  // An opcode-table entry of length 0 is listed as one byte, so the listing
  // always moves on.
  if (next <= start) next = start + 1;

  if (state.settings.markLabels != 0 && !labelled && line.size() > 5) line[5] = ' ';
  WriteListLine(state, line);
  // An empty line where the flow does not go on with the next instruction.
  if (!common::FallsThrough(common::FactsOf(opcode).flow)) WriteListLine(state, "");
  address = next - 1;
}

}  // namespace mirva
