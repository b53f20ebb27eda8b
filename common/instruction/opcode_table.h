// The opcode table: one line of the mnemonic file per opcode byte.
#pragma once

#include "common/console/console.h"
#include "common/instruction/compiled_entry.h"

#include <array>
#include <cstddef>
#include <string>

namespace common {

// Every entry is kept in its compiled form, made the first time it is asked
// for (a run formats only the opcodes its image holds) and kept until the
// entry is set again; an entry never set is empty.
class OpcodeTable {
 public:
  static constexpr std::size_t kEntryCount = 257;  // entry 256 is never filled

  const std::string& Entry(std::size_t opcode) const { return entries_[opcode].text; }
  const CompiledEntry& Compiled(std::size_t opcode) const {
    if (!compiled_[opcode]) [[unlikely]] Compile(opcode);
    return entries_[opcode];
  }
  void SetEntry(std::size_t opcode, std::string text);

 private:
  void Compile(std::size_t opcode) const;

  // Compiling an entry leaves its text as it is, so the table only looks
  // unchanged to its users.
  mutable std::array<CompiledEntry, kEntryCount> entries_;
  mutable std::array<bool, kEntryCount> compiled_{};
};

// Fills the table from the mnemonic file or ends the program with its message.
void LoadOpcodeTable(Console& console, OpcodeTable& table, const std::string& fileName);

// Rewrites the operand tokens into assembler labels for the asm listing.
void ApplyAsmRewrite(OpcodeTable& table);

}  // namespace common
