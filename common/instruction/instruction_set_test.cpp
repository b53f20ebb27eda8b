// The instruction set's table against the shipped mnemonic file: the tracer
// and the listing agree on how long every instruction is.
#include "common/instruction/instruction_set.h"

#include "common/instruction/formatter.h"
#include "common/instruction/opcode_table.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(InstructionSet, LengthsAgreeWithTheShippedMnemonicFile) {
  auto console = VirtualConsole::Create(25);
  OpcodeTable table;
  LoadOpcodeTable(*console, table, (testing_support::BinaryDir() / "MIRVA.MNE").string());
  for (int opcode = 0; opcode < 256; ++opcode) {
    EXPECT_EQ(InstructionLength(table.Entry(static_cast<std::size_t>(opcode))),
              FactsOf(opcode).length)
        << "opcode $" << HexDigits(opcode, 2);
  }
}

TEST(InstructionSet, TheFlowFallsThroughExceptAfterBraJmpAndTheReturns) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    const bool ends = opcode == 0x20 || opcode == 0x80 || opcode == 0x81 || opcode == 0xbc ||
                      opcode == 0xcc || opcode == 0xdc || opcode == 0xec || opcode == 0xfc;
    EXPECT_EQ(FallsThrough(FactsOf(opcode).flow), !ends) << "opcode $" << HexDigits(opcode, 2);
  }
}

}  // namespace
}  // namespace common
