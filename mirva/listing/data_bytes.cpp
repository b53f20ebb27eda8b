// Data bytes that the analysis found to be read or written: as whole bytes,
// bit by bit, or both.
#include <string_view>

#include "mirva/analysis/attributes.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/data_sections.h"
#include "mirva/listing/line_writer.h"

namespace mirva {

namespace {

void ByteAccessLines(MirvaState& state) {
  WriteByteAccessList(state, "read", kRefByteRead);
  WriteByteAccessList(state, "write", kRefByteWritten);
}

void BitAccessLines(MirvaState& state) {
  WriteBitAccessList(state, "read", kRefBitRead);
  WriteBitAccessList(state, "write", kRefBitWritten);
}

void MixedAccessLines(MirvaState& state) {
  WriteComment(state, "used at bit array:");
  BitAccessLines(state);
  WriteListLine(state, ";");
  WriteComment(state, "used at byte:");
  ByteAccessLines(state);
}

// One data byte: its accesses, the callers or jumpers when code also goes
// there, and its "db" line.
void ListAccessedByte(MirvaState& state, int address, std::string_view title,
                      void (*accessLines)(MirvaState&)) {
  const std::uint16_t attributes = state.savedAttributes[address];
  SectionOpen(state);
  WriteTitleBlock(state, address, title);
  WriteListLine(state, ";");
  accessLines(state);
  if ((attributes & (kCallKindMask | kJumpKindMask)) != 0) {
    WriteListLine(state, ";");
    WriteReferenceList(state, (attributes & kCallKindMask) != 0 ? "call" : "jump");
  }
  SectionClose(state);
  DataByteLine(state, address);
  WriteListLine(state, "");
}

}  // namespace

void ListDataByte(MirvaState& state, int& address) {
  ListAccessedByte(state, address, "Data byte", ByteAccessLines);
}

void ListMixedSizeDataByte(MirvaState& state, int& address) {
  ListAccessedByte(state, address, "Mixed size data byte", MixedAccessLines);
}

void ListDataBitArray(MirvaState& state, int& address) {
  ListAccessedByte(state, address, "Data bit array", BitAccessLines);
}

}  // namespace mirva
