// One opcode-table entry taken apart once, when it is first formatted: its
// text, the instruction length, where the digits of each operand value are
// written and where the operands that name an address stand. Formatting an
// instruction then copies the text and writes digits in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// What the value of an operand names: an address (direct, extended, the
// bit of a bit instruction), a branch target, or the 8- or 16-bit offset of
// an indexed operand.
enum class OperandKind { Address, Target, Offset8, Offset16 };

// Where an operand that names an address stands in a formatted line: its
// number with the "$" before it (or the "l", "l00" or "o" of the asm
// rewrite), `length` characters from `at`, and the value it stands for.
// Immediates name no address and have no field.
struct OperandField {
  std::size_t at = 0;
  std::size_t length = 0;
  long value = 0;
  OperandKind kind = OperandKind::Address;
};

// The values an entry's tokens stand for: "AA" the byte it selects, the
// first "NB" its byte (the branch displacement), "NBNB" the branch target,
// "BBBB" the word it selects, "CCCC" the index offset of that word.
enum class TokenValue : std::uint8_t { Direct, Displacement, Target, Extended, Offset16 };
inline constexpr std::size_t kTokenValueCount = 5;
using TokenValues = std::array<long, kTokenValueCount>;

inline constexpr long kNoToken = -1;

// `width` hex digits of a value, `at` characters into the entry.
struct DigitSlot {
  std::size_t at = 0;
  int width = 0;
  TokenValue value = TokenValue::Direct;
};

// An operand that names an address, as a field of the entry.
struct OperandSlot {
  std::size_t at = 0;
  std::size_t length = 0;
  TokenValue value = TokenValue::Direct;
  OperandKind kind = OperandKind::Address;
};

struct CompiledEntry {
  std::string text;
  int length = 0;  // bytes of the instruction
  // The instruction byte each value is read from (the first of two for a
  // word), or kNoToken where the entry lacks its token. The target follows
  // from the displacement.
  long directByte = kNoToken;
  long displacementByte = kNoToken;
  long extendedByte = kNoToken;
  long offsetByte = kNoToken;
  std::vector<DigitSlot> digits;
  // The operand region: from the first blank to the comment (or the end);
  // `operandStart` is npos for an entry without a blank.
  std::size_t operandStart = std::string::npos;
  std::size_t operandEnd = std::string::npos;
  std::size_t comment = std::string::npos;  // ";" of the comment, or npos
  std::vector<OperandSlot> operands;         // left to right
};

// (column of the first blank - 1) div 2; 0 for a line that starts with a
// blank or has none.
int InstructionLength(std::string_view line);

// The entry of the opcode; the opcode's addressing mode tells what its
// direct token names.
CompiledEntry CompileEntry(std::string text, int opcode);

}  // namespace common
