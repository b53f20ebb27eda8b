// The listing line record in its two forms: the listing with the address,
// label mark and byte columns, and the assembler's source with a label field.
#include "mirva/listing/listing_line.h"

namespace mirva {
namespace {

void PadTo(std::string& out, std::size_t column) {
  if (out.size() < column) out.append(column - out.size(), ' ');
}

}  // namespace

void FormatListingLine(const ListingLine& line, ListingKind kind, std::string& out) {
  out.clear();
  const bool hasText = !line.text.empty() || !line.comment.empty();
  if (kind == ListingKind::Asm) {
    if (line.address != kNoAddress && line.labelled) {
      out += 'l';
      common::AppendHexDigits(out, line.address, 4);
      out += ':';
    }
    if (hasText) PadTo(out, kAsmTextColumn);
  } else {
    if (line.address != kNoAddress) {
      common::AppendHexDigits(out, line.address, 4);
      out += ' ';
      out += line.labelled ? ':' : ' ';
      out += ' ';
    } else if (line.bytes.empty() && !hasText) {
      return;
    } else {
      PadTo(out, kBytesColumn);
    }
    out += line.bytes;
    if (hasText) PadTo(out, kTextColumn);
  }
  out += line.text;
  out += line.comment;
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

std::string TextBeforeComment(std::string_view text) {
  constexpr std::size_t kWidth = kCommentColumn - kTextColumn;
  std::string padded(text);
  padded.append(text.size() < kWidth ? kWidth - text.size() : 1, ' ');
  return padded;
}

}  // namespace mirva
