// The instruction formatter: one opcode-table line with its operand tokens
// replaced by the bytes that follow the opcode in the memory image.
#include "common/instruction/formatter.h"

#include "common/host/text.h"
#include "common/instruction/instruction_set.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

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

// The values the operand tokens of one instruction stand for.
struct OperandValues {
  long direct = 0;     // AA
  long target = 0;     // NBNB
  long extended = 0;   // BBBB
  long offset16 = 0;   // CCCC
};

std::string Format(const AddressArithmetic& arithmetic, const OpcodeTable& table,
                   const MemoryImage& image, int& address, OperandValues* values = nullptr) {
  const long start = address;
  auto byteAt = [&](long offset) {
    return static_cast<long>(ImageByte(image, arithmetic.readAddress(start + offset)));
  };

  std::string line = table.entries[byteAt(0)];
  const long next = arithmetic.nextAddress(start + InstructionLength(line));
  address = static_cast<int>(next);
  OperandValues found;

  if (std::size_t p = line.find("AA"); p != std::string::npos) {
    found.direct = byteAt(TokenByteIndex(p));
    ReplaceAll(line, "AA", HexDigits(found.direct, 2));
  }
  if (std::size_t p = line.find("NB"); p != std::string::npos) {
    const long displacement = byteAt(TokenByteIndex(p));
    line.replace(p, 2, HexDigits(displacement, 2));
    const long offset = displacement <= 127 ? displacement : displacement - 256;
    found.target = arithmetic.branchTarget(next + offset);
    ReplaceAll(line, "NBNB", HexDigits(found.target, 4));
  }
  auto wordAt = [&](std::size_t p) {
    const long k = TokenByteIndex(p);
    return 256 * byteAt(k) + byteAt(k + 1);
  };
  if (std::size_t p = line.find("BBBB"); p != std::string::npos) {
    found.extended = wordAt(p);
    ReplaceAll(line, "BBBB", HexDigits(found.extended, 4));
  }
  if (std::size_t p = line.find("CCCC"); p != std::string::npos) {
    found.offset16 = arithmetic.indexOffset(wordAt(p));
    ReplaceAll(line, "CCCC", HexDigits(found.offset16, 4));
  }
  if (values != nullptr) *values = found;
  return HexDigits(arithmetic.readAddress(start), 4) + " : " + line;
}

// An operand token of the opcode table with the prefix that stands before
// it in the plain table ("$") or after the asm rewrite ("l", "l00", "o").
enum class TokenValue { Direct, Target, Extended, Offset16 };
struct OperandToken {
  std::string_view text;
  TokenValue value;
};
constexpr std::array<OperandToken, 9> kOperandTokens{{
    {"$NBNB", TokenValue::Target},
    {"lNBNB", TokenValue::Target},
    {"$BBBB", TokenValue::Extended},
    {"lBBBB", TokenValue::Extended},
    {"$CCCC", TokenValue::Offset16},
    {"oCCCC", TokenValue::Offset16},
    {"l00AA", TokenValue::Direct},
    {"$AA", TokenValue::Direct},
    {"oAA", TokenValue::Direct},
}};

// The kind of the direct token by the addressing mode; nothing for a value.
std::optional<OperandKind> DirectKind(Mode mode) {
  switch (mode) {
    case Mode::Immediate: return std::nullopt;
    case Mode::Indexed8: return OperandKind::Offset8;
    default: return OperandKind::Address;
  }
}

constexpr std::size_t kPrefixLength = 7;  // "hhhh : " before the table entry

// Where the operand region of a table entry begins and ends: from its first
// blank to its comment.
struct OperandRegion {
  std::size_t start = std::string::npos;
  std::size_t end = std::string::npos;
  std::size_t comment = std::string::npos;
};

OperandRegion RegionOf(const std::string& entry) {
  OperandRegion region;
  region.start = entry.find(' ');
  if (region.start == std::string::npos) return region;
  region.comment = entry.find(';', region.start);
  region.end = region.comment == std::string::npos ? entry.size() : region.comment;
  return region;
}

// The operands of the formatted line that name an address, left to right.
// The token texts and their digits have the same length, so a column of the
// table entry is the same column of the formatted line.
std::vector<OperandField> LocateOperands(const std::string& entry, Mode mode,
                                         const OperandValues& values) {
  std::vector<OperandField> fields;
  const OperandRegion region = RegionOf(entry);
  if (region.start == std::string::npos) return fields;
  for (std::size_t i = region.start; i < region.end;) {
    // Every token begins with one of these.
    const char c = entry[i];
    if (c != '$' && c != 'l' && c != 'o') {
      ++i;
      continue;
    }
    const OperandToken* token = nullptr;
    for (const OperandToken& candidate : kOperandTokens) {
      if (entry.compare(i, candidate.text.size(), candidate.text) == 0) {
        token = &candidate;
        break;
      }
    }
    if (token == nullptr) {
      ++i;
      continue;
    }
    std::optional<OperandField> field;
    const std::size_t at = kPrefixLength + i;
    switch (token->value) {
      case TokenValue::Target:
        field = OperandField{at, token->text.size(), values.target, OperandKind::Target};
        break;
      case TokenValue::Extended:
        field = OperandField{at, token->text.size(), values.extended, OperandKind::Address};
        break;
      case TokenValue::Offset16:
        field = OperandField{at, token->text.size(), values.offset16, OperandKind::Offset16};
        break;
      case TokenValue::Direct:
        if (const auto kind = DirectKind(mode)) {
          field = OperandField{at, token->text.size(), values.direct, *kind};
        }
        break;
    }
    if (field) fields.push_back(*field);
    i += token->text.size();
  }
  return fields;
}

// The formatted line with the operand region rewritten by the namer.
std::string NameOperands(const std::string& entry, const std::string& formatted, Mode mode,
                         const OperandValues& values, const OperandNamer& namer) {
  const OperandRegion region = RegionOf(entry);
  if (region.start == std::string::npos) return formatted;
  const std::size_t operandStart = region.start;
  const std::size_t commentStart = region.comment;

  std::string operand;
  std::size_t copied = kPrefixLength + operandStart;
  for (const OperandField& field : LocateOperands(entry, mode, values)) {
    operand.append(formatted, copied, field.at - copied);
    if (const auto name = namer(field.value, field.kind)) {
      operand += *name;
    } else {
      operand.append(formatted, field.at, field.length);
    }
    copied = field.at + field.length;
  }
  operand.append(formatted, copied, kPrefixLength + region.end - copied);

  std::string line = formatted.substr(0, kPrefixLength + operandStart);
  const auto last = operand.find_last_not_of(' ');
  line += last == std::string::npos ? std::string{} : operand.substr(0, last + 1);
  if (commentStart != std::string::npos) {
    const std::size_t commentColumn = kPrefixLength + commentStart;
    line.append(line.size() < commentColumn ? commentColumn - line.size() : 1, ' ');
    line += formatted.substr(commentColumn);
  }
  if (mode == Mode::Immediate && values.direct >= 0x20 && values.direct <= 0x7e) {
    line += " '";
    line += static_cast<char>(values.direct);
    line += '\'';
  }
  return line;
}

std::string FormatNamed(const AddressArithmetic& arithmetic, const OpcodeTable& table,
                        const MemoryImage& image, int& address, const OperandNamer& namer) {
  const int start = address;
  OperandValues values;
  const std::string formatted = Format(arithmetic, table, image, address, &values);
  const int opcode = ImageByte(image, arithmetic.readAddress(start));
  return NameOperands(table.entries[static_cast<std::size_t>(opcode)], formatted,
                      FactsOf(opcode).mode, values, namer);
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

std::string FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address,
                              std::vector<OperandField>& fields) {
  const int start = address;
  OperandValues values;
  std::string formatted = Format(kMirvaArithmetic, table, image, address, &values);
  const int opcode = ImageByte(image, start);
  fields = LocateOperands(table.entries[static_cast<std::size_t>(opcode)], FactsOf(opcode).mode,
                          values);
  return formatted;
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

std::string FormatInstructionNamed(const OpcodeTable& table, const MemoryImage& image,
                                   int& address, const OperandNamer& namer) {
  return FormatNamed(kMirvaArithmetic, table, image, address, namer);
}

std::string FormatInstructionPexoNamed(const OpcodeTable& table, const MemoryImage& image,
                                       int& address, const OperandNamer& namer) {
  return FormatNamed(kPexoArithmetic, table, image, address, namer);
}

}  // namespace common
