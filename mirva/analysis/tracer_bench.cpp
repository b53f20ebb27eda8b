// The tracer over images of 8, 16 and 32 KB of code with bit tests, branches
// and subroutine calls; the time per traced instruction stays the same.
#include "common/console/console.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kBlockSize = 16;
constexpr int kInstructionsPerBlock = 8;
constexpr int kCodeStart = 0x0100;

// From $0100 on, repeated blocks of LDA $10; STA $0080 (extended);
// BRSET 3,$20 back to the block's start; BSET 1,$21; INCA; JSR to the last
// block; NOP; NOP, and in the last block RTS. The data lie below the code and
// branch targets are code traced already, so the stacks stay small.
std::vector<std::uint8_t> ProgramImage(int maxAddr, int subroutine) {
  const std::uint8_t block[kBlockSize] = {
      0xb6, 0x10, 0xc7, 0x00, 0x80, 0x06, 0x20, 0xf8, 0x12, 0x21, 0x4c,
      0xcd, static_cast<std::uint8_t>(subroutine >> 8), static_cast<std::uint8_t>(subroutine),
      0x9d, 0x9d};
  std::vector<std::uint8_t> image(static_cast<std::size_t>(maxAddr) + 2, 0);
  for (int a = kCodeStart; a < subroutine; a += kBlockSize) {
    for (int i = 0; i < kBlockSize; ++i) image[static_cast<std::size_t>(a + i)] = block[i];
  }
  image[static_cast<std::size_t>(subroutine)] = 0x81;
  return image;
}

void TraceOnce(mirva::MirvaState& state) {
  mirva::CreateTables(state, state.settings.maxAddr);
  state.addressTop = -1;
  state.warningTop = -1;
  mirva::PushAddress(state, kCodeStart, mirva::Recording{});
  mirva::TraceCode(state, mirva::TraceOptions{});
}

void BM_TraceCode(benchmark::State& bench) {
  const int maxAddr = static_cast<int>(bench.range(0));
  const int subroutine = (maxAddr + 1) / kBlockSize * kBlockSize - kBlockSize;
  auto console = common::VirtualConsole::Create(50);
  mirva::MirvaState state(*console);
  state.settings.maxAddr = maxAddr;
  state.image.bytes = ProgramImage(maxAddr, subroutine);
  std::int64_t instructions = 0;
  TraceOnce(state);
  if (state.warningTop != -1) bench.SkipWithError("the program stores warnings");
  for (auto _ : bench) {
    TraceOnce(state);
    instructions += (subroutine - kCodeStart) / kBlockSize * kInstructionsPerBlock + 1;
  }
  bench.SetItemsProcessed(instructions);
}
BENCHMARK(BM_TraceCode)->Arg(0x1fff)->Arg(0x3fff)->Arg(0x7ffe)->Unit(benchmark::kMicrosecond);

}  // namespace
