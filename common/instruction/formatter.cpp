// The instruction formatter: one opcode-table line with the digits of the
// bytes that follow the opcode in the memory image written over its operand
// tokens, where its compiled entry places them.
#include "common/instruction/formatter.h"

#include "common/instruction/instruction_set.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace common {
namespace {

// How one program computes addresses: where the image is read and how the
// next address, a branch target and a 16-bit index offset are reduced. The
// formatter is a template on it, so that the arithmetic is inlined.
struct MirvaArithmetic {
  static long ReadAddress(long value) { return value; }
  static long NextAddress(long value) { return value; }
  static long BranchTarget(long value) { return value; }
  static long IndexOffset(long value) { return value; }
};

struct PexoArithmetic {
  // Modulo $8000 into 0..$7FFF.
  static long ReadAddress(long value) { return ((value % kPexoSpace) + kPexoSpace) % kPexoSpace; }
  static long NextAddress(long value) { return ReadAddress(value); }
  // Modulo $8000 with the sign of the value kept.
  static long BranchTarget(long value) { return value % kPexoSpace; }
  // A 16-bit offset taken as a signed number, then reduced like a target.
  static long IndexOffset(long value) { return BranchTarget(value > 0x7FFF ? value - 0x10000 : value); }
};

// The values of one instruction's tokens, and the address after it.
struct ReadOperands {
  TokenValues values{};
  long next = 0;
};

template <class Arithmetic>
ReadOperands ReadValues(const CompiledEntry& entry, const MemoryImage& image, long start) {
  auto byteAt = [&](long offset) {
    return static_cast<long>(ImageByte(image, Arithmetic::ReadAddress(start + offset)));
  };
  auto wordAt = [&](long offset) { return 256 * byteAt(offset) + byteAt(offset + 1); };
  ReadOperands read;
  read.next = Arithmetic::NextAddress(start + entry.length);
  TokenValues& values = read.values;
  if (entry.directByte != kNoToken) {
    values[static_cast<std::size_t>(TokenValue::Direct)] = byteAt(entry.directByte);
  }
  if (entry.displacementByte != kNoToken) {
    const long displacement = byteAt(entry.displacementByte);
    values[static_cast<std::size_t>(TokenValue::Displacement)] = displacement;
    const long offset = displacement <= 127 ? displacement : displacement - 256;
    values[static_cast<std::size_t>(TokenValue::Target)] =
        Arithmetic::BranchTarget(read.next + offset);
  }
  if (entry.extendedByte != kNoToken) {
    values[static_cast<std::size_t>(TokenValue::Extended)] = wordAt(entry.extendedByte);
  }
  if (entry.offsetByte != kNoToken) {
    values[static_cast<std::size_t>(TokenValue::Offset16)] =
        Arithmetic::IndexOffset(wordAt(entry.offsetByte));
  }
  return read;
}

long ValueOf(const TokenValues& values, TokenValue value) {
  return values[static_cast<std::size_t>(value)];
}

template <class Arithmetic>
const CompiledEntry& EntryAt(const OpcodeTable& table, const MemoryImage& image, long address) {
  return table.Compiled(ImageByte(image, Arithmetic::ReadAddress(address)));
}

// The line of the instruction at `address`, whose entry is `entry`: the
// address, then the entry with the digits of its tokens in place, written
// over the kAddressPrefixLength + entry.text.size() characters from `text`;
// `address` becomes the address of the next instruction.
template <class Arithmetic>
void Format(const CompiledEntry& entry, const MemoryImage& image, int& address, char* text,
            TokenValues& values) {
  const long start = Arithmetic::ReadAddress(address);
  const ReadOperands read = ReadValues<Arithmetic>(entry, image, address);
  address = static_cast<int>(read.next);
  values = read.values;
  WriteHexDigits(text, start, 4);
  text[4] = ' ';
  text[5] = ':';
  text[6] = ' ';
  text += kAddressPrefixLength;
  entry.text.copy(text, entry.text.size());
  for (const DigitSlot& slot : entry.digits) {
    WriteHexDigits(text + slot.at, ValueOf(values, slot.value), slot.width);
  }
}

// The same line into a string that keeps its capacity; answers the entry.
template <class Arithmetic>
const CompiledEntry& Format(const OpcodeTable& table, const MemoryImage& image, int& address,
                            std::string& line, TokenValues& values) {
  const CompiledEntry& entry = EntryAt<Arithmetic>(table, image, address);
  line.resize(kAddressPrefixLength + entry.text.size());
  Format<Arithmetic>(entry, image, address, line.data(), values);
  return entry;
}

template <class Arithmetic>
std::string Format(const OpcodeTable& table, const MemoryImage& image, int& address) {
  std::string line;
  TokenValues values;
  Format<Arithmetic>(table, image, address, line, values);
  return line;
}

// The operands of the formatted line that name an address, left to right.
// The token texts and their digits have the same length, so a column of the
// table entry is the same column of the formatted line.
void LocateOperands(const CompiledEntry& entry, const TokenValues& values,
                    std::vector<OperandField>& fields) {
  fields.clear();
  for (const OperandSlot& slot : entry.operands) {
    fields.push_back({kAddressPrefixLength + slot.at, slot.length, ValueOf(values, slot.value), slot.kind});
  }
}

// The formatted line with the operand region rewritten by the namer.
std::string NameOperands(const CompiledEntry& entry, const std::string& formatted, Mode mode,
                         const TokenValues& values, const OperandNamer& namer) {
  if (entry.operandStart == std::string::npos) return formatted;
  const std::size_t operandStart = entry.operandStart;
  const std::size_t commentStart = entry.comment;

  std::string operand;
  std::size_t copied = kAddressPrefixLength + operandStart;
  std::vector<OperandField> fields;
  LocateOperands(entry, values, fields);
  for (const OperandField& field : fields) {
    operand.append(formatted, copied, field.at - copied);
    if (const auto name = namer(field.value, field.kind)) {
      operand += *name;
    } else {
      operand.append(formatted, field.at, field.length);
    }
    copied = field.at + field.length;
  }
  operand.append(formatted, copied, kAddressPrefixLength + entry.operandEnd - copied);

  std::string line = formatted.substr(0, kAddressPrefixLength + operandStart);
  const auto last = operand.find_last_not_of(' ');
  line += last == std::string::npos ? std::string{} : operand.substr(0, last + 1);
  if (commentStart != std::string::npos) {
    const std::size_t commentColumn = kAddressPrefixLength + commentStart;
    line.append(line.size() < commentColumn ? commentColumn - line.size() : 1, ' ');
    line += formatted.substr(commentColumn);
  }
  const long direct = ValueOf(values, TokenValue::Direct);
  if (mode == Mode::Immediate && direct >= 0x20 && direct <= 0x7e) {
    line += " '";
    line += static_cast<char>(direct);
    line += '\'';
  }
  return line;
}

template <class Arithmetic>
std::string FormatNamed(const OpcodeTable& table, const MemoryImage& image, int& address,
                        const OperandNamer& namer) {
  const int opcode = ImageByte(image, Arithmetic::ReadAddress(address));
  std::string formatted;
  TokenValues values;
  const CompiledEntry& entry = Format<Arithmetic>(table, image, address, formatted, values);
  return NameOperands(entry, formatted, FactsOf(opcode).mode, values, namer);
}

}  // namespace

std::string HexDigits(long value, int width) {
  std::string text;
  AppendHexDigits(text, value, width);
  return text;
}

void AppendHexDigits(std::string& text, long value, int width) {
  if (width <= 0) return;
  const std::size_t start = text.size();
  text.append(static_cast<std::size_t>(width), '0');
  WriteHexDigits(text.data() + start, value, width);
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
  return Format<MirvaArithmetic>(table, image, address);
}

void FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address,
                       std::string& line, std::vector<OperandField>& fields) {
  TokenValues values;
  const CompiledEntry& entry = Format<MirvaArithmetic>(table, image, address, line, values);
  LocateOperands(entry, values, fields);
}

void FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address,
                       char* line) {
  TokenValues values;
  Format<MirvaArithmetic>(EntryAt<MirvaArithmetic>(table, image, address), image, address, line,
                          values);
}

std::string FormatInstructionPexo(const OpcodeTable& table, const MemoryImage& image,
                                  int& address) {
  return Format<PexoArithmetic>(table, image, address);
}

std::string BinDigits(long value, int width) {
  std::string digits;
  AppendBinDigits(digits, value, width);
  return digits;
}

void AppendBinDigits(std::string& text, long value, int width) {
  if (width <= 0) return;
  const unsigned bits = static_cast<unsigned>(value) & 0xFFFFu;
  const std::size_t start = text.size();
  text.append(static_cast<std::size_t>(width), '0');
  char* const digits = text.data() + start;
  for (int i = 0; i < width; ++i) {
    const int bit = width - 1 - i;
    if (bit < 16 && ((bits >> bit) & 1u) != 0) digits[i] = '1';
  }
}

ListChunk NextListChunk(std::string_view list, int width) {
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t size = list.size();
  // The first comma matters only up to just past the width.
  const std::size_t searched = std::min(size, limit + 1);
  const void* firstComma = std::memchr(list.data(), ',', searched);
  const std::size_t firstEnd =
      firstComma != nullptr ? static_cast<std::size_t>(static_cast<const char*>(firstComma) - list.data())
                            : searched;
  if (firstEnd > limit) return {list.substr(0, limit), true, limit};
  // The first item is taken whatever its length; the items after it while
  // each ends, with its comma, within the width: up to the last comma
  // before the width, or to the end of a list that fits.
  std::size_t end = firstEnd;
  if (firstEnd < size) {
    if (size + 1 <= limit) {
      end = size;
    } else if (firstEnd + 1 < limit) {
      const void* lastComma = memrchr(list.data() + firstEnd + 1, ',', limit - 1 - firstEnd);
      if (lastComma != nullptr) end = static_cast<std::size_t>(static_cast<const char*>(lastComma) - list.data());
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
  return FormatNamed<MirvaArithmetic>(table, image, address, namer);
}

std::string FormatInstructionPexoNamed(const OpcodeTable& table, const MemoryImage& image,
                                       int& address, const OperandNamer& namer) {
  return FormatNamed<PexoArithmetic>(table, image, address, namer);
}

}  // namespace common
