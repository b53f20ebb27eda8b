// The operand's address, as the formatter reads it.
#include "pexo/viewer/operand_address.h"

#include "common/instruction/formatter.h"
#include "pexo/viewer/numbers.h"

namespace pexo {

std::optional<int> AddressInOperand(const common::OpcodeTable& opcodes,
                                    const common::MemoryImage& image, int address) {
  std::optional<long> target;
  std::optional<long> named;
  // The formatter hands every value that names an address to the namer;
  // this one keeps the numbers and notes the values.
  const common::OperandNamer note = [&](long value, common::OperandKind kind) {
    if (kind == common::OperandKind::Target) {
      target = value;
    } else if (!named) {
      named = value;
    }
    return std::optional<std::string>();
  };
  common::FormatInstructionPexoNamed(opcodes, image, address, note);
  if (target) return AddressOf(*target);
  if (named) return AddressOf(*named);
  return std::nullopt;
}

}  // namespace pexo
