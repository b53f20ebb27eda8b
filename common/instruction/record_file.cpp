// Reading Motorola S-records and Intel HEX records line by line.
#include "common/instruction/record_file.h"

#include "common/host/text.h"

#include <array>
#include <numeric>

namespace common {
namespace {

// Even the shortest record has a count, a 16-bit address and a checksum.
constexpr std::size_t kShortestRecordDigits = 8;

enum class RecordRole { Data, Accepted, End, Segment, Linear };

// S0 to S9 by their digit; an address length of 0 marks the undefined S4.
struct SRecordType {
  int addressBytes;
  RecordRole role;
};
constexpr std::array<SRecordType, 10> kSRecordTypes{{
    {2, RecordRole::Accepted},  // S0 header
    {2, RecordRole::Data},      // S1 data, 16-bit address
    {3, RecordRole::Data},      // S2 data, 24-bit address
    {4, RecordRole::Data},      // S3 data, 32-bit address
    {0, RecordRole::Accepted},  // S4 undefined
    {2, RecordRole::Accepted},  // S5 record count, 16 bit
    {3, RecordRole::Accepted},  // S6 record count, 24 bit
    {4, RecordRole::End},       // S7 termination, 32-bit start address
    {3, RecordRole::End},       // S8 termination, 24-bit start address
    {2, RecordRole::End},       // S9 termination, 16-bit start address
}};

// Intel HEX types 00 to 05; a data length of -1 allows any.
struct IntelType {
  int dataLength;
  RecordRole role;
};
constexpr std::array<IntelType, 6> kIntelTypes{{
    {-1, RecordRole::Data},     // 00 data
    {0, RecordRole::End},       // 01 end of file
    {2, RecordRole::Segment},   // 02 extended segment address
    {4, RecordRole::Accepted},  // 03 start segment address
    {2, RecordRole::Linear},    // 04 extended linear address
    {4, RecordRole::Accepted},  // 05 start linear address
}};

bool AllHexDigits(std::string_view text) {
  for (char ch : text) {
    if (!HexDigitValue(ch)) return false;
  }
  return true;
}

// The part of a record line after its type mark ("S" and a digit, or ":").
std::string_view DigitsOf(RecordFormat format, std::string_view line) {
  return line.substr(format == RecordFormat::SRecords ? 2 : 1);
}

bool HasTypeMark(RecordFormat format, std::string_view line) {
  if (format == RecordFormat::IntelHex) return !line.empty() && line[0] == ':';
  return line.size() >= 2 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9';
}

struct DecodedLine {
  std::optional<RecordFault> fault;
  std::vector<std::uint8_t> bytes;
};

DecodedLine Decode(std::string_view digits) {
  if (!AllHexDigits(digits)) return {RecordFault::Syntax, {}};
  if (digits.size() % 2 != 0) return {RecordFault::Length, {}};
  DecodedLine line;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    line.bytes.push_back(
        static_cast<std::uint8_t>(*HexDigitValue(digits[i]) * 16 + *HexDigitValue(digits[i + 1])));
  }
  return line;
}

std::uint8_t SumOf(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.begin() + count, 0u));
}

std::uint64_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 256 + bytes[i];
  return value;
}

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                std::size_t end) {
  return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

// What one line holds: its fault, or its role with the data of a data record.
struct RecordLine {
  std::optional<RecordFault> fault;
  RecordRole role = RecordRole::Accepted;
  RecordData data;  // for a segment or linear record: the base value in `address`
};

RecordLine Faulty(RecordFault fault) {
  RecordLine line;
  line.fault = fault;
  return line;
}

// Count, address, data, checksum; the count covers all bytes after itself,
// the checksum is the ones' complement of the sum of the others.
RecordLine ReadSRecord(std::string_view line) {
  const SRecordType type = kSRecordTypes[static_cast<std::size_t>(line[1] - '0')];
  if (type.addressBytes == 0) return Faulty(RecordFault::Syntax);
  const DecodedLine decoded = Decode(DigitsOf(RecordFormat::SRecords, line));
  if (decoded.fault) return Faulty(*decoded.fault);
  const std::vector<std::uint8_t>& bytes = decoded.bytes;
  const std::size_t addressBytes = static_cast<std::size_t>(type.addressBytes);
  if (bytes.empty() || std::size_t{bytes[0]} != bytes.size() - 1 || bytes.size() < addressBytes + 2) {
    return Faulty(RecordFault::Length);
  }
  if (static_cast<std::uint8_t>(SumOf(bytes, bytes.size() - 1) + bytes.back()) != 0xFF) {
    return Faulty(RecordFault::Checksum);
  }
  return {std::nullopt, type.role,
          {BigEndian(bytes, 1, addressBytes), Slice(bytes, 1 + addressBytes, bytes.size() - 1)}};
}

// Count, 16-bit offset, type, data, checksum; the count is that of the data,
// all bytes together sum to 0.
RecordLine ReadIntelRecord(std::string_view line) {
  const DecodedLine decoded = Decode(DigitsOf(RecordFormat::IntelHex, line));
  if (decoded.fault) return Faulty(*decoded.fault);
  const std::vector<std::uint8_t>& bytes = decoded.bytes;
  if (bytes.size() < 5 || std::size_t{bytes[0]} != bytes.size() - 5) return Faulty(RecordFault::Length);
  if (std::size_t{bytes[3]} >= kIntelTypes.size()) return Faulty(RecordFault::Syntax);
  const IntelType type = kIntelTypes[bytes[3]];
  if (type.dataLength >= 0 && bytes[0] != type.dataLength) return Faulty(RecordFault::Length);
  if (SumOf(bytes, bytes.size()) != 0) return Faulty(RecordFault::Checksum);
  RecordData data{BigEndian(bytes, 1, 2), Slice(bytes, 4, bytes.size() - 1)};
  if (type.role == RecordRole::Segment) data.address = BigEndian(bytes, 4, 2) << 4;
  if (type.role == RecordRole::Linear) data.address = BigEndian(bytes, 4, 2) << 16;
  return {std::nullopt, type.role, data};
}

}  // namespace

std::optional<RecordFormat> RecordFormatOf(std::string_view head) {
  const std::size_t end = head.find_first_of("\r\n");
  if (end == std::string_view::npos && head.size() >= kRecordFileHeadLength) return std::nullopt;
  const std::string_view line = head.substr(0, end);
  for (RecordFormat format : {RecordFormat::SRecords, RecordFormat::IntelHex}) {
    if (!HasTypeMark(format, line)) continue;
    const std::string_view digits = DigitsOf(format, line);
    if (digits.size() >= kShortestRecordDigits && AllHexDigits(digits)) return format;
  }
  return std::nullopt;
}

RecordContents ReadRecords(RecordFormat format, const std::vector<std::string>& lines) {
  RecordContents contents;
  std::uint64_t base = 0;  // Intel HEX: set by segment and linear address records
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view text = lines[i];
    if (text.empty()) continue;
    if (!HasTypeMark(format, text)) {
      contents.failure = RecordFailure{i + 1, RecordFault::Syntax};
      break;
    }
    RecordLine line = format == RecordFormat::SRecords ? ReadSRecord(text) : ReadIntelRecord(text);
    if (line.fault) {
      contents.failure = RecordFailure{i + 1, *line.fault};
      break;
    }
    contents.endsWithEndRecord = line.role == RecordRole::End;
    if (line.role == RecordRole::Segment || line.role == RecordRole::Linear) {
      base = line.data.address;
    } else if (line.role == RecordRole::Data) {
      line.data.address += base;
      contents.data.push_back(std::move(line.data));
    }
  }
  return contents;
}

}  // namespace common
