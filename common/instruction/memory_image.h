// The memory image of the target and its loader, which reads a raw binary
// file or a file of S-records or Intel HEX records.
#pragma once

#include "common/console/console.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// Addresses first to last.
struct AddressRange {
  int first = 0;
  int last = 0;
};

struct MemoryImage {
  std::vector<std::uint8_t> bytes;
  // The loaded range runs from `start` for `fileLength` bytes: from Org for the
  // length of a raw file, or from the lowest to the highest address that the
  // records of a record file give.
  std::int32_t start = 0;
  std::uint32_t fileLength = 0;
  std::vector<AddressRange> gaps;  // addresses in the loaded range that no record gives
  bool endRecordMissing = false;   // a record file whose last record does not end it
};

inline constexpr int kPexoSpace = 0x8000;

// Byte at an address; 0 for an address outside the image.
// Inline: the formatter and the tracer read every operand byte through it.
inline std::uint8_t ImageByte(const MemoryImage& image, long address) {
  if (address < 0 || static_cast<std::size_t>(address) >= image.bytes.size()) return 0;
  return image.bytes[static_cast<std::size_t>(address)];
}

// A file whose first line is a record is a record file: its data records
// place their bytes at their own addresses and org is not used. Any other
// file is a raw image, copied to org.
//
// MIRVA: image for 0..maxAddr+1, all zero, then the file loaded. Ends the
// program with the loader's messages when the file is missing, does not fit
// or holds a bad record. Excluding the space outside the loaded range and
// the gaps is the caller's step.
void LoadBinaryMirva(Console& console, MemoryImage& image, const std::string& fileName,
                     int org, int maxAddr);

// PEXO: image of $8000 bytes, the file copied to org.
void LoadBinaryPexo(Console& console, MemoryImage& image, const std::string& fileName, int org);

}  // namespace common
