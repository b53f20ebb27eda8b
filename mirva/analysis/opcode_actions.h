// What every 6805 opcode does for the code-flow tracer: its length, how its
// operand is formed, which memory it reads or writes, where the flow goes on
// and which registers it uses.
#pragma once

#include <cstdint>

namespace mirva {

// How the operand bytes b1, b2 after the opcode at S are taken.
enum class Mode : std::uint8_t {
  Inherent,     // no operand
  Immediate,    // a value, no address
  Direct,       // address b1
  Extended,     // address MakeWord(b1, b2), range-checked
  Indexed16,    // offset MakeWord(b1, b2) + X
  Indexed8,     // offset b1 + X
  Indexed0,     // offset 0 + X (no offset byte)
  Relative,     // target BranchTarget(b1, S + 2), range-checked
  BitDirect,    // bit `bit` of address b1
  BitRelative,  // bit `bit` of address b1, target BranchTarget(b2, S + 3), range-checked
};

// The memory effect on the operand address (on the bit for the bit modes).
enum class Access : std::uint8_t { None, Read, Write, ReadWrite };

// Where the trace goes on after the instruction.
enum class Flow : std::uint8_t {
  Next,          // the following instruction
  Branch,        // conditional branch: target pushed, the following instruction
  BranchAlways,  // unconditional branch to the target
  Jump,          // JMP: to the target
  Bsr,           // subroutine call by BSR: target pushed
  Jsr,           // subroutine call by JSR: target pushed
  End,           // return: the path ends
  Illegal,       // not an opcode of the 6805
};

// Register-usage flags.
inline constexpr std::uint8_t kReadsA = 1;
inline constexpr std::uint8_t kWritesA = 2;
inline constexpr std::uint8_t kReadsX = 4;
inline constexpr std::uint8_t kWritesX = 8;

struct OpcodeAction {
  std::uint8_t opcode;
  const char* mnemonic;
  std::uint8_t length;
  Mode mode;
  Access access;
  Flow flow;
  std::uint8_t registers;
  std::uint8_t bit;  // bit number of the bit modes
};

const OpcodeAction& ActionOf(int opcode);  // opcode 0..255

}  // namespace mirva
