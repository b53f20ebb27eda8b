// The instruction lines of 32 KB: each instruction formatted from the
// shipped mnemonic file into its line record, and the record into the text
// the listing writes, in the listing's form and, after the asm rewrite, in
// the assembler's; then the same lines written as the listing writes them
// to a device that takes any amount (/dev/null). The bytes are random, so every
// opcode comes up.
#include "common/console/console.h"
#include "common/host/files.h"
#include "common/instruction/opcode_table.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

namespace mirva {
namespace {

constexpr int kImageSize = 32 * 1024;

// The shipped mnemonic file, in the asm form when asked, and random bytes.
void PrepareState(MirvaState& state, bool asmForm) {
  common::LoadOpcodeTable(state.console, state.opcodes,
                          MIRVA_SOURCE_DIR "/common/instruction/MIRVA.MNE");
  if (asmForm) common::ApplyAsmRewrite(state.opcodes);
  std::mt19937 random(6805);
  state.image.bytes.resize(kImageSize);
  for (std::uint8_t& byte : state.image.bytes) byte = static_cast<std::uint8_t>(random());
}

void BM_InstructionLines(benchmark::State& bench) {
  const bool asmForm = bench.range(0) != 0;
  auto console = common::VirtualConsole::Create();
  MirvaState state(*console);
  PrepareState(state, asmForm);

  const ListingKind kind = asmForm ? ListingKind::Asm : ListingKind::Normal;
  InstructionLineBuffers buffers;
  std::string text;
  std::int64_t lines = 0;
  std::int64_t bytes = 0;
  for (auto _ : bench) {
    for (int address = 0; address < kImageSize;) {
      int next = address;
      const ListingLine& line = InstructionLine(state, address, true, next, buffers);
      FormatListingLine(line, kind, text);
      benchmark::DoNotOptimize(text.data());
      bytes += static_cast<std::int64_t>(text.size());
      ++lines;
      address = next > address ? next : address + 1;
    }
  }
  bench.SetItemsProcessed(lines);
  bench.SetBytesProcessed(bytes);
}
BENCHMARK(BM_InstructionLines)->ArgName("asm")->Arg(0)->Arg(1);

void BM_WrittenInstructionLines(benchmark::State& bench) {
  const bool asmForm = bench.range(0) != 0;
  auto console = common::VirtualConsole::Create();
  MirvaState state(*console);
  PrepareState(state, asmForm);
  ListingOptions options;
  options.kind = asmForm ? ListingKind::Asm : ListingKind::Normal;
  common::TextFileWriter file("/dev/null");
  Listing listing(state, file, options);
  std::int64_t lines = 0;
  for (auto _ : bench) {
    for (int address = 0; address < kImageSize;) {
      const int next = WriteInstructionLine(listing, address, true);
      ++lines;
      address = next > address ? next : address + 1;
    }
  }
  file.Close();
  bench.SetItemsProcessed(lines);
}
BENCHMARK(BM_WrittenInstructionLines)->ArgName("asm")->Arg(0)->Arg(1);

}  // namespace
}  // namespace mirva
