// The listing line record in its two forms: the listing with the address,
// label mark and byte columns, and the assembler's source with a label field.
#include "mirva/listing/listing_line.h"

#include <algorithm>

namespace mirva {

void FormatListingLine(const ListingLine& line, ListingKind kind, std::string& out) {
  const bool hasText = !line.text.empty() || !line.comment.empty();
  const bool asmForm = kind == ListingKind::Asm;
  // The listing: the address, its label mark and blanks (or blanks alone
  // where a line has no address), the bytes, and the text from its column.
  // The assembler's source: the label "lXXXX:", the text from its column.
  if (!asmForm && line.address == kNoAddress && line.bytes.empty() && !hasText) {
    out.clear();
    return;
  }
  const bool asmLabel = asmForm && line.address != kNoAddress && line.labelled;
  const std::size_t head = asmForm ? (asmLabel ? 6 : 0) : kBytesColumn;
  const std::size_t bytesEnd = head + (asmForm ? 0 : line.bytes.size());
  const std::size_t textColumn = asmForm ? kAsmTextColumn : kTextColumn;
  const std::size_t textStart = hasText ? std::max(bytesEnd, textColumn) : bytesEnd;
  out.resize(textStart + line.text.size() + line.comment.size());
  char* const begin = out.data();
  if (asmLabel) {
    begin[0] = 'l';
    common::WriteHexDigits(begin + 1, line.address, 4);
    begin[5] = ':';
  } else if (!asmForm && line.address != kNoAddress) {
    common::WriteHexDigits(begin, line.address, 4);
    begin[4] = ' ';
    begin[kMarkColumn] = line.labelled ? ':' : ' ';
    begin[6] = ' ';
  } else {
    std::fill(begin, begin + head, ' ');
  }
  if (!asmForm) std::copy(line.bytes.begin(), line.bytes.end(), begin + head);
  std::fill(begin + bytesEnd, begin + textStart, ' ');
  char* const text = std::copy(line.text.begin(), line.text.end(), begin + textStart);
  std::copy(line.comment.begin(), line.comment.end(), text);
}

void NameOperand(ListingLine& line, std::size_t index, std::string_view name) {
  ListingOperand& operand = line.operands[index];
  const std::size_t commentAt = line.text.size();
  line.text.replace(operand.at, operand.length, name);
  const auto grown = static_cast<long>(name.size()) - static_cast<long>(operand.length);
  operand.length = name.size();
  for (std::size_t later = index + 1; later < line.operands.size(); ++later) {
    line.operands[later].at = static_cast<std::size_t>(static_cast<long>(line.operands[later].at) + grown);
  }
  if (line.comment.empty()) return;
  const auto last = line.text.find_last_not_of(' ');
  const std::size_t used = last == std::string::npos ? 0 : last + 1;
  line.text.resize(used);
  line.text.append(used < commentAt ? commentAt - used : 1, ' ');
}

void PadBeforeComment(std::string& text) {
  constexpr std::size_t kWidth = kCommentColumn - kTextColumn;
  text.append(text.size() < kWidth ? kWidth - text.size() : 1, ' ');
}

}  // namespace mirva
