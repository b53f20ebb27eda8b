// The code writer: one instruction line, preceded by a header block where a
// routine, a jump target or a piece of branched-to code begins.
#include "mirva/listing/code_section.h"

#include "common/instruction/formatter.h"
#include "common/instruction/instruction_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/outside_image.h"
#include "mirva/listing/read_write_section.h"
#include "mirva/listing/references.h"

#include <cstdint>
#include <string_view>

namespace mirva {

namespace {

// The title block of a header: the title with the address's four digits
// after it, made without a string of its own.
void WriteAddressTitle(Listing& listing, int address, std::string_view title) {
  char text[32];
  const std::size_t length = title.copy(text, sizeof text - 4);
  common::WriteHexDigits(text + length, address, 4);
  WriteTitleBlock(listing, address, std::string_view(text, length + 4));
}

// Header of a routine entry or a jump target, with the read/write section
// when it is wanted.
void WriteTargetHeader(Listing& listing, int address, std::uint16_t attributes,
                       std::string_view title, std::string_view verb) {
  SectionOpen(listing);
  WriteAddressTitle(listing, address, title);
  if ((attributes & EXCLUDE) == 0 && listing.options.readWrite) {
    WriteListLine(listing, ";");
    WriteReadWriteSection(listing, address);
    WriteListLine(listing, ";");
  }
  WriteReferenceList(listing, verb);
  SectionClose(listing);
}

// A branch target gets a header only where it starts a piece of code.
void WriteBranchTargetHeader(Listing& listing, int address) {
  const MirvaState& state = listing.state;
  if (address > 0 && (state.savedAttributes[address - 1] & CODE) == 0) {
    SectionOpen(listing);
    WriteAddressTitle(listing, address, "Nearbranch Target $");
    WriteReferenceList(listing, "jump");
    SectionClose(listing);
  }
  if (listing.references.empty()) InternalError(state, "VW-6");
}

// Writes the header the address needs; answers whether it is labelled.
bool WriteCodeHeader(Listing& listing, int address) {
  const std::uint16_t attributes = listing.state.savedAttributes[address];
  if ((attributes & kCallKindMask) != 0) {
    WriteTargetHeader(listing, address, attributes, "Subroutine $", "call");
    return true;
  }
  if ((attributes & (JMPTARGET | JMPTBTARGET)) != 0) {
    WriteTargetHeader(listing, address, attributes, "Jumptarget $", "jump");
    return true;
  }
  if ((attributes & BRXTARGET) != 0) {
    WriteBranchTargetHeader(listing, address);
    return true;
  }
  return false;
}

// Whether an instruction's line is its formatted text as it stands, only
// the label mark put in: in the listing's own form, where no symbol names an
// operand and no file beside the listing takes the line's record.
bool ListedAsFormatted(const Listing& listing) {
  return !IsAsmListing(listing) && !SymbolsOn(listing) && listing.watcher == nullptr;
}

}  // namespace

ListingLine& InstructionLine(const MirvaState& state, int address, bool labelled, int& next,
                             InstructionLineBuffers& buffers) {
  next = address;
  common::FormatInstruction(state.opcodes, state.image, next, buffers.formatted, buffers.fields);
  // The formatted text holds the bytes before the text column, the text up
  // to the comment, and the comment.
  ListingLine& line = buffers.line;
  line.address = address;
  line.labelled = labelled;
  const std::string_view formatted = buffers.formatted;
  const std::string_view rest =
      formatted.size() > kBytesColumn ? formatted.substr(kBytesColumn) : "";
  const std::string_view bytes = rest.substr(0, kTextColumn - kBytesColumn);
  // The parts are appended to emptied strings, which keep their room from
  // line to line (an assignment would make a general replacement of it).
  line.bytes.clear();
  line.bytes.append(bytes.substr(0, bytes.find_last_not_of(' ') + 1));
  const std::string_view text = rest.substr(bytes.size());
  const std::size_t comment = text.find(';');
  line.text.clear();
  line.text.append(text.substr(0, comment));
  line.comment.clear();
  if (comment != std::string_view::npos) line.comment.append(text.substr(comment));
  line.operands.clear();
  for (const common::OperandField& field : buffers.fields) {
    if (field.at < kTextColumn || field.at + field.length > kTextColumn + line.text.size()) continue;
    line.operands.push_back({field.at - kTextColumn, field.length, field.value, field.kind});
  }
  return line;
}

int WriteInstructionLine(Listing& listing, int address, bool labelled) {
  const MirvaState& state = listing.state;
  int next = address;
  if (ListedAsFormatted(listing)) {
    // The formatted text has the columns of the listing line: the address
    // with the mark after it, the bytes and the text from their columns.
    const std::size_t length = common::FormattedLength(state.opcodes, state.image, address);
    char* const text = ListLineRoom(listing, length);
    common::FormatInstruction(state.opcodes, state.image, next, text);
    text[kMarkColumn] = labelled ? ':' : ' ';
    EndListLine(listing, std::string_view(text, length));
    return next;
  }
  ListingLine& line = InstructionLine(state, address, labelled, next, listing.instruction);
  if (SymbolsOn(listing)) NameInstructionLine(listing, line, common::ImageByte(state.image, address));
  PlaceAssembler(listing, address);
  WriteListingLine(listing, line);
  return next;
}

void ListCode(Listing& listing, int& address) {
  const MirvaState& state = listing.state;
  const int start = address;
  const std::uint8_t opcode = common::ImageByte(state.image, start);
  const bool headed = WriteCodeHeader(listing, start);

  // With MarkLabels only the lines under a header carry the label mark.
  const bool labelled = headed || !state.settings.markLabels.IsOn();
  int next = WriteInstructionLine(listing, start, labelled);
  // An opcode-table entry of length 0 is listed as one byte, so the listing
  // always moves on.
  if (next <= start) next = start + 1;
  WriteNotes(listing, start, next - 1);
  // An empty line where the flow does not go on with the next instruction.
  if (!common::FallsThrough(common::FactsOf(opcode).flow)) WriteListLine(listing, "");
  address = next - 1;
}

}  // namespace mirva
