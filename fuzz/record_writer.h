// Writes an image as Motorola S-records or Intel HEX for the fuzz targets
// that load record files: 16 bytes a data record, a range of addresses left
// out (a gap), a header or base record before and an end record after.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

enum class RecordKind { SRecords, IntelHex };

namespace detail {

inline std::string Hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

// One record: its type mark and the bytes, with the checksum after them.
inline std::string Record(RecordKind kind, std::string_view mark, const std::vector<unsigned>& bytes) {
  unsigned sum = 0;
  std::string line(mark);
  for (unsigned byte : bytes) {
    sum += byte;
    line += Hex2(byte);
  }
  return line + Hex2(kind == RecordKind::SRecords ? 0xFF - (sum & 0xFF) : (0x100 - (sum & 0xFF))) +
         "\r\n";
}

inline std::string DataRecord(RecordKind kind, unsigned address, std::string_view data) {
  std::vector<unsigned> bytes;
  if (kind == RecordKind::SRecords) {
    bytes = {static_cast<unsigned>(data.size() + 3), address >> 8 & 0xFF, address & 0xFF};
  } else {
    bytes = {static_cast<unsigned>(data.size()), address >> 8 & 0xFF, address & 0xFF, 0};
  }
  for (char ch : data) bytes.push_back(static_cast<std::uint8_t>(ch));
  return Record(kind, kind == RecordKind::SRecords ? "S1" : ":", bytes);
}

}  // namespace detail

// The image's first byte stands at `origin`; the addresses gapFirst to
// gapLast get no record.
inline std::string RecordText(RecordKind kind, std::string_view image, unsigned origin,
                              unsigned gapFirst = 1, unsigned gapLast = 0) {
  using detail::Record;
  std::string text = kind == RecordKind::SRecords ? Record(kind, "S0", {3, 0, 0})
                                                  : Record(kind, ":", {2, 0, 0, 4, 0, 0});
  std::string run;
  unsigned runStart = origin;
  auto flush = [&] {
    if (!run.empty()) text += detail::DataRecord(kind, runStart, run);
    run.clear();
  };
  for (std::size_t offset = 0; offset < image.size(); ++offset) {
    const unsigned address = origin + static_cast<unsigned>(offset);
    if (address >= gapFirst && address <= gapLast) {
      flush();
      continue;
    }
    if (run.empty()) runStart = address;
    run += image[offset];
    if (run.size() == 16) flush();
  }
  flush();
  return text + (kind == RecordKind::SRecords ? Record(kind, "S9", {3, 0, 0})
                                              : Record(kind, ":", {0, 0, 0, 1}));
}

}  // namespace fuzz
