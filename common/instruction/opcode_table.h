// The opcode table: one line of the mnemonic file per opcode byte.
#pragma once

#include "common/console/console.h"

#include <array>
#include <string>
#include <string_view>

namespace common {

struct OpcodeTable {
  std::array<std::string, 257> entries;  // entry 256 is never filled
};

// (column of the first blank - 1) div 2; 0 for a line that starts with a
// blank or has none.
int InstructionLength(std::string_view line);

// Fills the table from the mnemonic file or ends the program with its message.
void LoadOpcodeTable(Console& console, OpcodeTable& table, const std::string& fileName);

// Rewrites the operand tokens into assembler labels for the asm listing.
void ApplyAsmRewrite(OpcodeTable& table);

}  // namespace common
