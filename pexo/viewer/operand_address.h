// The address that the operand of an instruction names, which F8 follows.
#pragma once

#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"

#include <optional>

namespace pexo {

// The instruction at the address: its branch, jump or call target if it has
// one, else the address its operand names (direct, extended, the byte of a
// bit instruction, the offset of an indexed operand), modulo $8000; nothing
// for an instruction whose operand names no address.
std::optional<int> AddressInOperand(const common::OpcodeTable& opcodes,
                                    const common::MemoryImage& image, int address);

}  // namespace pexo
