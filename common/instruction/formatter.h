// The instruction formatter and the hex helpers used throughout.
#pragma once

#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"

#include <cstdint>
#include <string>

namespace common {

// Lower-case hex digits of the value taken as unsigned 16 bit, zero-padded to
// the width, only the last `width` digits kept.
std::string HexDigits(long value, int width);
// The same digits appended to the text.
void AppendHexDigits(std::string& text, long value, int width);

// Upper-case hex without leading zeros of the value as a 32-bit signed number
// (negative values print with eight digits): messages on the console.
std::string HexText(std::int32_t value);

// MIRVA's formatter (signed 16-bit address arithmetic). `address` becomes the
// address of the next instruction.
std::string FormatInstruction(const OpcodeTable& table, const MemoryImage& image, int& address);

// PEXO's formatter (addresses modulo $8000).
std::string FormatInstructionPexo(const OpcodeTable& table, const MemoryImage& image, int& address);

}  // namespace common
