// Placeholders until the instruction model is built; each is removed as its
// real implementation lands.
#include <stdexcept>

#include "common/instruction/formatter.h"

namespace common {
// Gives ten functions a body so that code calling them links. Each one throws std::logic_error
// instead of returning a made-up value, so no caller can carry on with a false result. A signature
// here has to match its declaration exactly, and a stub left beside a real definition would define
// the same function twice.
int InstructionLength(std::string_view) { throw std::logic_error("not built"); }
void LoadOpcodeTable(Console&, OpcodeTable&, const std::string&) { throw std::logic_error("not built"); }
void ApplyAsmRewrite(OpcodeTable&) { throw std::logic_error("not built"); }
std::uint8_t ImageByte(const MemoryImage&, long) { throw std::logic_error("not built"); }
void LoadBinaryMirva(Console&, MemoryImage&, const std::string&, int, int) { throw std::logic_error("not built"); }
void LoadBinaryPexo(Console&, MemoryImage&, const std::string&, int) { throw std::logic_error("not built"); }
std::string HexDigits(long, int) { throw std::logic_error("not built"); }
std::string HexText(std::int32_t) { throw std::logic_error("not built"); }
std::string FormatInstruction(const OpcodeTable&, const MemoryImage&, int&) { throw std::logic_error("not built"); }
std::string FormatInstructionPexo(const OpcodeTable&, const MemoryImage&, int&) { throw std::logic_error("not built"); }
}  // namespace common
