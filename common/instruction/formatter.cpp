// The instruction formatter: one opcode-table line with its operand tokens
// replaced by the bytes that follow the opcode in the memory image.
#include "common/instruction/formatter.h"

#include "common/host/text.h"

#include <algorithm>

namespace common {
namespace {

// How one program computes addresses: where the image is read and how the
// next address, a branch target and a 16-bit index offset are reduced.
struct AddressArithmetic {
  long (*readAddress)(long);
  long (*nextAddress)(long);
  long (*branchTarget)(long);
  long (*indexOffset)(long);
};

long Unchanged(long value) { return value; }

// Modulo $8000 with the sign of the value kept.
long SignedModuloSpace(long value) { return value % kPexoSpace; }

// Modulo $8000 into 0..$7FFF.
long WrapIntoSpace(long value) { return ((value % kPexoSpace) + kPexoSpace) % kPexoSpace; }

// A 16-bit offset taken as a signed number, then reduced like a target.
long SignedOffsetInSpace(long value) {
  return SignedModuloSpace(value > 0x7FFF ? value - 0x10000 : value);
}

const AddressArithmetic kMirvaArithmetic{Unchanged, Unchanged, Unchanged, Unchanged};
const AddressArithmetic kPexoArithmetic{WrapIntoSpace, WrapIntoSpace, SignedModuloSpace,
                                        SignedOffsetInSpace};

// The instruction byte that the first occurrence of a token selects.
long TokenByteIndex(std::size_t firstOccurrence) { return static_cast<long>(firstOccurrence / 2); }

std::string Format(const AddressArithmetic& arithmetic, const OpcodeTable& table,
                   const MemoryImage& image, int& address) {
  const long start = address;
  auto byteAt = [&](long offset) {
    return static_cast<long>(ImageByte(image, arithmetic.readAddress(start + offset)));
  };

  std::string line = table.entries[byteAt(0)];
  const long next = arithmetic.nextAddress(start + InstructionLength(line));
  address = static_cast<int>(next);

  if (std::size_t p = line.find("AA"); p != std::string::npos) {
    ReplaceAll(line, "AA", HexDigits(byteAt(TokenByteIndex(p)), 2));
  }
  if (std::size_t p = line.find("NB"); p != std::string::npos) {
    const long displacement = byteAt(TokenByteIndex(p));
    line.replace(p, 2, HexDigits(displacement, 2));
    const long offset = displacement <= 127 ? displacement : displacement - 256;
    ReplaceAll(line, "NBNB", HexDigits(arithmetic.branchTarget(next + offset), 4));
  }
  auto wordAt = [&](std::size_t p) {
    const long k = TokenByteIndex(p);
    return 256 * byteAt(k) + byteAt(k + 1);
  };
  if (std::size_t p = line.find("BBBB"); p != std::string::npos) {
    ReplaceAll(line, "BBBB", HexDigits(wordAt(p), 4));
  }
  if (std::size_t p = line.find("CCCC"); p != std::string::npos) {
    ReplaceAll(line, "CCCC", HexDigits(arithmetic.indexOffset(wordAt(p)), 4));
  }
  return HexDigits(arithmetic.readAddress(start), 4) + " : " + line;
}

}  // namespace

std::string HexDigits(long value, int width) {
  std::string text;
  AppendHexDigits(text, value, width);
  return text;
}

void AppendHexDigits(std::string& text, long value, int width) {
  static constexpr char kDigits[] = "0123456789abcdef";
  if (width <= 0) return;
  const std::size_t start = text.size();
  text.append(static_cast<std::size_t>(width), '0');
  unsigned long word = static_cast<unsigned long>(value) & 0xFFFFu;
  for (std::size_t i = text.size(); i > start && word != 0; --i) {
    text[i - 1] = kDigits[word % 16];
    word /= 16;
  }
}

std::string HexText(std::int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::uint32_t word = static_cast<std::uint32_t>(value);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[word % 16]);
    word /= 16;
  } while (word != 0);
  return text;
}

std::string FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address) {
  return Format(kMirvaArithmetic, table, image, address);
}

std::string FormatInstructionPexo(const OpcodeTable& table, const MemoryImage& image,
                                  int& address) {
  return Format(kPexoArithmetic, table, image, address);
}

std::string BinDigits(long value, int width) {
  const unsigned bits = static_cast<unsigned>(value) & 0xFFFFu;
  std::string digits;
  for (unsigned rest = bits; rest != 0; rest >>= 1) digits.insert(digits.begin(), (rest & 1u) ? '1' : '0');
  if (width <= 0) return {};
  const auto wanted = static_cast<std::size_t>(width);
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  return digits.substr(digits.size() - wanted);
}

ListChunk NextListChunk(std::string_view list, int width) {
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t size = list.size();
  std::size_t firstEnd = 0;
  while (firstEnd < size && list[firstEnd] != ',') ++firstEnd;
  if (firstEnd > limit) return {list.substr(0, limit), true, limit};
  // The first item is taken whatever its length; the items after it while
  // each ends, with its comma, within the width: up to the last comma
  // before the width, or to the end of a list that fits.
  std::size_t end = firstEnd;
  if (firstEnd < size) {
    if (size + 1 <= limit) {
      end = size;
    } else {
      std::size_t comma = limit - 1;
      while (comma > firstEnd && list[comma] != ',') --comma;
      end = std::max(comma, firstEnd);
    }
  }
  std::size_t taken = end + 1;  // with the comma after the last item taken
  const std::size_t rest = std::min(taken, size);
  // The last line does not end with the comma after its last item.
  if (rest == size && (taken > size || list[taken - 1] == ',')) --taken;
  return {list.substr(0, std::min(taken, size)), false, rest};
}

std::string TakeListChunk(std::string& list, int width) {
  const ListChunk chunk = NextListChunk(list, width);
  std::string out(chunk.text);
  if (chunk.cut) out += '>';
  list.erase(0, chunk.rest);
  return out;
}

}  // namespace common
