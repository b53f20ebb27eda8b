// Any bytes as a mnemonic file: loaded, every opcode formatted from it in
// both programs' address arithmetic and after the asm rewrite, and a small
// MIRVA run (code traced and listed) that uses it, as a listing for an input
// of even length and as assembler source for one of odd length.
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/mirva_run.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMaxAddr = 0xFF;

// Each opcode at the last two addresses of the space, where its operands run
// past the end.
void FormatEveryOpcode(const common::OpcodeTable& table) {
  common::MemoryImage mirvaImage;
  mirvaImage.bytes.assign(kMaxAddr + 2, 0xA5);
  common::MemoryImage pexoImage;
  pexoImage.bytes.assign(common::kPexoSpace, 0x5A);
  for (int opcode = 0; opcode < 256; ++opcode) {
    for (int address : {kMaxAddr - 1, kMaxAddr}) {
      mirvaImage.bytes[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(opcode);
      int next = address;
      common::FormatInstruction(table, mirvaImage, next);
    }
    for (int address : {common::kPexoSpace - 2, common::kPexoSpace - 1}) {
      pexoImage.bytes[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(opcode);
      int next = address;
      common::FormatInstructionPexo(table, pexoImage, next);
    }
  }
}

// The image holds every opcode byte once, $00 to $ff, and is listed as code
// and traced from its start.
void WriteRunFiles() {
  std::string image;
  for (int byte = 0; byte <= kMaxAddr; ++byte) image += static_cast<char>(byte);
  fuzz::WriteFile("ALL.BIN", image);
  const std::string common =
      "MaxAddr = $ff\r\nInputFile = ALL.BIN\r\nMnemonicFile = FUZZ.MNE\r\n"
      "OutputFile = ALL.OUT\r\nCode = $0080-$00ff\r\nJsrAddr = $0000\r\n";
  fuzz::WriteFile("NORMAL.CFG", common);
  fuzz::WriteFile("ASM.CFG", common + "Listing = asm\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::EnterWorkDirectory(), WriteRunFiles(), true);
  (void)ready;
  fuzz::WriteFile("FUZZ.MNE", fuzz::BytesOf(data, size));

  auto console = common::VirtualConsole::Create();
  common::OpcodeTable table;
  try {
    common::LoadOpcodeTable(*console, table, "FUZZ.MNE");
  } catch (const common::ProgramEnd&) {
    return 0;
  }
  FormatEveryOpcode(table);
  common::ApplyAsmRewrite(table);
  FormatEveryOpcode(table);

  auto runConsole = common::VirtualConsole::Create();
  fuzz::RunMirvaInProcess(*runConsole, size % 2 == 0 ? "NORMAL.CFG" : "ASM.CFG",
                          fuzz::BytesOf(data, size));
  return 0;
}
