// The 6805 instruction set: for every opcode value its length, how its
// operand is formed, which memory it reads or writes, where the flow goes on
// and which registers it uses. The tracer follows the flow with it; the
// listed length of an instruction comes from the mnemonic file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace common {

// How the operand bytes b1, b2 after the opcode at S are taken. Addresses
// of two bytes are signed 16-bit words, high byte first; a displacement is
// signed and counts from the next instruction.
enum class Mode : std::uint8_t {
  Inherent,     // no operand
  Immediate,    // a value, no address
  Direct,       // address b1
  Extended,     // address b1 b2
  Indexed16,    // offset b1 b2 + X
  Indexed8,     // offset b1 + X
  Indexed0,     // offset 0 + X (no offset byte)
  Relative,     // target S + 2 + b1
  BitDirect,    // bit `bit` of address b1
  BitRelative,  // bit `bit` of address b1, target S + 3 + b2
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

struct InstructionFacts {
  std::uint8_t opcode;
  const char* mnemonic;
  std::uint8_t length;
  Mode mode;
  Access access;
  Flow flow;
  std::uint8_t registers;
  std::uint8_t bit;  // bit number of the bit modes
};

// One row per opcode value, at its index.
extern const std::array<InstructionFacts, 256> kInstructionTable;

// opcode 0..255; the tracer asks at every instruction.
inline const InstructionFacts& FactsOf(int opcode) {
  return kInstructionTable[static_cast<std::size_t>(opcode & 0xFF)];
}

// False for the instructions after which the flow never goes on with the
// next one: the unconditional branch, the jumps and the returns.
constexpr bool FallsThrough(Flow flow) {
  return flow != Flow::BranchAlways && flow != Flow::Jump && flow != Flow::End;
}

}  // namespace common
