// Motorola S-records and Intel HEX: telling a record file from a raw image,
// and reading the bytes its data records place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The first line of a record file is no longer than this.
inline constexpr std::size_t kRecordFileHeadLength = 600;

// Bytes that one data record places, from its address on.
struct RecordData {
  std::uint64_t address = 0;
  std::vector<std::uint8_t> bytes;
};

enum class RecordFormat { SRecords, IntelHex };

enum class RecordFault {
  Syntax,    // not a record of the file's format, or of an unknown type
  Checksum,  // the checksum does not match the bytes
  Length,    // the byte count does not match the line or the record type
};

struct RecordFailure {
  std::size_t line = 0;  // counting from 1, empty lines included
  RecordFault fault = RecordFault::Syntax;
};

struct RecordContents {
  std::vector<RecordData> data;          // in file order
  std::optional<RecordFailure> failure;  // the first bad record
  // The last record ends the file (S7, S8, S9; Intel HEX type 01). A file
  // cut short, even at a line end, lacks it.
  bool endsWithEndRecord = false;
};

// The format of a file whose first line, found in `head` (the file's first
// bytes), has the form of a record: "S" and a digit, or ":", then hex digits.
std::optional<RecordFormat> RecordFormatOf(std::string_view head);

// The data records of the lines of a record file. Empty lines are skipped;
// header, count, start and end records are accepted, and the lines after an
// end record are read as well (files are often concatenated).
RecordContents ReadRecords(RecordFormat format, const std::vector<std::string>& lines);

}  // namespace common
