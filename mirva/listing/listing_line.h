// One line of the listing as a record: the address with its label mark, the
// bytes, the instruction or directive with the addresses its operand names,
// and the comment. Formatted in one place for the listing and for the source
// text of the assembler.
#pragma once

#include "common/instruction/formatter.h"
#include "mirva/analysis/listing_kind.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

// The columns of a listing line, counted from 0.
inline constexpr std::size_t kMarkColumn = 5;    // ":" after the four hex digits of the address
inline constexpr std::size_t kBytesColumn = 7;   // the bytes of an instruction or a data value
inline constexpr std::size_t kTextColumn = 14;   // the instruction or the directive
inline constexpr std::size_t kCommentColumn = 34;  // ";" of a data line's comment
// In the assembler's source the text column follows the label field
// "lXXXX:" and its blanks.
inline constexpr std::size_t kAsmTextColumn = 11;

// A line without the address column: a continuation line or a directive
// such as "org".
inline constexpr int kNoAddress = -1;

// An operand that names an address: where its number stands in the line's
// text, and what it stands for.
struct ListingOperand {
  std::size_t at = 0;      // in `text`
  std::size_t length = 0;  // the number with its "$" (or "l", "l00", "o" in the assembler's source)
  long value = 0;          // the address; the offset for an indexed operand
  common::OperandKind kind = common::OperandKind::Address;
};

struct ListingLine {
  int address = kNoAddress;
  bool labelled = false;  // ":" after the address; in the assembler's source the label "lXXXX:"
  std::string bytes;
  std::string text;  // up to the comment, with the blanks that place the comment
  std::vector<ListingOperand> operands;
  std::string comment;  // from its ";" on; empty when the line has none
};

// An instruction's line record with the formatted text and the operand
// fields it is made from, kept from line to line: their strings and vectors
// keep their capacity, so that listing an instruction allocates nothing.
struct InstructionLineBuffers {
  ListingLine line;
  std::string formatted;
  std::vector<common::OperandField> fields;
};

// The line as the listing of the kind writes it, trailing blanks included.
void FormatListingLine(const ListingLine& line, ListingKind kind, std::string& out);

// Writes `name` in place of the number of operand `index`. The comment keeps
// its column where the text leaves room, else it follows after one blank;
// the later operands move with the text.
void NameOperand(ListingLine& line, std::size_t index, std::string_view name);

// Pads the text with blanks so that a comment after it starts at
// kCommentColumn (one blank at least).
void PadBeforeComment(std::string& text);

}  // namespace mirva
