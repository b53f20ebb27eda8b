// The labels of an asm listing, and the equates for those no line defines.
#include "mirva/listing/asm_labels.h"

#include "common/instruction/formatter.h"
#include "mirva/listing/line_writer.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mirva {
namespace {

constexpr std::size_t kOperandColumn = 14;  // the instruction text starts in column 15

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The value of four lower-case hex digits at `at`, if they stand there.
std::optional<unsigned> FourHexDigits(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const auto digit = HexValue(text[i]);
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(*digit);
  }
  return value;
}

bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void NoteDefinedLabel(Listing& listing, std::string_view line) {
  if (line.size() < 6 || line.front() == ';' || line[5] != ':') return;
  if (const auto address = FourHexDigits(line, 0)) listing.definedLabels.set(*address);
}

void NoteNamedLabels(Listing& listing, std::string_view line) {
  if (line.size() <= kOperandColumn) return;
  std::string_view text = line.substr(kOperandColumn);
  text = text.substr(0, text.find(';'));
  // A label is "l" and four hex digits, standing apart from other names.
  for (std::size_t at = 0; at + 5 <= text.size(); ++at) {
    if (text[at] != 'l' || (at > 0 && IsNameCharacter(text[at - 1]))) continue;
    if (at + 5 < text.size() && IsNameCharacter(text[at + 5])) continue;
    if (const auto address = FourHexDigits(text, at + 1)) listing.namedLabels.set(*address);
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
    const std::string digits = common::HexDigits(static_cast<long>(address), 4);
    WriteListLine(listing, digits + " :        equ $" + digits);
  }
  WriteListLine(listing, "");
}

}  // namespace mirva
