// The labels of an asm listing, and the equates for those no line defines.
#include "mirva/listing/asm_labels.h"

#include "common/instruction/formatter.h"
#include "mirva/listing/line_writer.h"

#include <cstddef>
#include <string>

namespace mirva {
namespace {

bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An operand written as a label: "l" and four hex digits, standing apart from
// other names.
bool IsLabelOperand(const ListingLine& line, const ListingOperand& operand) {
  const std::string& text = line.text;
  if (operand.length != 5 || text[operand.at] != 'l') return false;
  if (operand.at > 0 && IsNameCharacter(text[operand.at - 1])) return false;
  const std::size_t after = operand.at + operand.length;
  return after >= text.size() || !IsNameCharacter(text[after]);
}

}  // namespace

void NoteLabels(Listing& listing, const ListingLine& line) {
  if (line.address != kNoAddress && line.labelled) {
    listing.definedLabels.set(static_cast<std::size_t>(line.address) & 0xFFFF);
  }
  for (const ListingOperand& operand : line.operands) {
    if (IsLabelOperand(line, operand)) {
      listing.namedLabels.set(static_cast<std::size_t>(operand.value) & 0xFFFF);
    }
  }
}

void WriteUndefinedLabels(Listing& listing) {
  const auto undefined = listing.namedLabels & ~listing.definedLabels;
  if (undefined.none()) return;
  SectionOpen(listing);
  WriteComment(listing, "Labels that no line above defines");
  SectionClose(listing);
  for (std::size_t address = 0; address < undefined.size(); ++address) {
    if (!undefined.test(address)) continue;
    const int value = static_cast<int>(address);
    WriteListingLine(listing, ListingLine{value, true, "", "equ $" + common::HexDigits(value, 4), {}, ""});
  }
  WriteListLine(listing, "");
}

}  // namespace mirva
