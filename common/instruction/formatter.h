// The instruction formatter and the number and list texts used throughout.
#pragma once

#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Lower-case hex digits of the value taken as unsigned 16 bit, zero-padded to
// the width, only the last `width` digits kept.
std::string HexDigits(long value, int width);
// The same digits appended to the text.
void AppendHexDigits(std::string& text, long value, int width);
// The two digits of every byte value, byte by byte.
inline constexpr std::array<char, 512> kHexDigitPairs = [] {
  constexpr char kDigits[] = "0123456789abcdef";
  std::array<char, 512> pairs{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    pairs[2 * byte] = kDigits[byte / 16];
    pairs[2 * byte + 1] = kDigits[byte % 16];
  }
  return pairs;
}();

// The same digits written over the `width` characters from `at`, two at a
// time; in line, for the many numbers of a listing.
inline void WriteHexDigits(char* at, long value, int width) {
  unsigned long word = static_cast<unsigned long>(value) & 0xFFFFu;
  int end = width;
  for (; end >= 2; end -= 2) {
    std::memcpy(at + end - 2, &kHexDigitPairs[2 * (word % 256)], 2);
    word /= 256;
  }
  if (end == 1) at[0] = kHexDigitPairs[2 * (word % 256) + 1];
}

// Upper-case hex without leading zeros of the value as a 32-bit signed number
// (negative values print with eight digits): messages on the console.
std::string HexText(std::int32_t value);

// The last `width` binary digits of the value taken as unsigned 16 bit,
// zero-padded to the width.
std::string BinDigits(long value, int width);
// The same digits appended to the text.
void AppendBinDigits(std::string& text, long value, int width);

// The first line's worth of a comma list: its leading items, each with the
// comma after it unless nothing is left after it, or the first `width`
// characters of an item longer than the width, then marked by ">".
struct ListChunk {
  std::string_view text;
  bool cut = false;
  std::size_t rest = 0;  // where the rest of the list begins
};
ListChunk NextListChunk(std::string_view list, int width);

// Takes one line's worth of comma-separated items off the list.
std::string TakeListChunk(std::string& list, int width);

// MIRVA's formatter (signed 16-bit address arithmetic). `address` becomes the
// address of the next instruction.
std::string FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address);
// The same line written into `line`, and `fields` becomes the operands that
// name an address: both are overwritten and keep their capacity, so a caller
// that reuses them formats without allocating.
void FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address,
                       std::string& line, std::vector<OperandField>& fields);
// "hhhh : " before the table entry in a formatted line.
inline constexpr std::size_t kAddressPrefixLength = 7;
// The length of the line of the instruction at `address`, and the line
// written over that many characters from `line`.
inline std::size_t FormattedLength(const OpcodeTable& table, const MemoryImage& image,
                                   int address) {
  return kAddressPrefixLength + table.Compiled(ImageByte(image, address)).text.size();
}
void FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address,
                       char* line);

// PEXO's formatter (addresses modulo $8000).
std::string FormatInstructionPexo(const OpcodeTable& table, const MemoryImage& image, int& address);


// The text that stands for an operand's value, or nothing to keep its number.
using OperandNamer = std::function<std::optional<std::string>(long value, OperandKind kind)>;

// The formatters with the operands that name an address written as the
// namer says: the value with its "$" (or the "l", "l00" and "o" of the asm
// rewrite) becomes the text, the comment keeps its column where the operand
// leaves room. Immediates stay numbers; a printable one ($20..$7e) gets its
// character in single quotes at the end of the comment.
std::string FormatInstructionNamed(const OpcodeTable& table, const MemoryImage& image,
                                   int& address, const OperandNamer& namer);
std::string FormatInstructionPexoNamed(const OpcodeTable& table, const MemoryImage& image,
                                       int& address, const OperandNamer& namer);

}  // namespace common
