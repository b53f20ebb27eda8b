// The memory image of the target and the loader of raw binary files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/console/console.h"

namespace common {

struct MemoryImage {
  std::vector<std::uint8_t> bytes;
  std::uint32_t fileLength = 0;  // length of the loaded file
};

inline constexpr int kPexoSpace = 0x8000;

// Byte at an address; 0 for an address outside the image.
std::uint8_t ImageByte(const MemoryImage& image, long address);

// MIRVA: image for 0..maxAddr+1, all zero, then the file copied to org.
// Ends the program with the loader's messages when the file is missing or
// does not fit. Excluding the space outside the file is the caller's step.
void LoadBinaryMirva(Console& console, MemoryImage& image, const std::string& fileName,
                     int org, int maxAddr);

// PEXO: image of $8000 bytes, the file copied to org.
void LoadBinaryPexo(Console& console, MemoryImage& image, const std::string& fileName, int org);

}  // namespace common
