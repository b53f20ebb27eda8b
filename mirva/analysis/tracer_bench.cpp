// The tracer over a 32 KB image of straight-line code with forward branches
// and subroutine calls: the time per traced instruction stays flat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/console/console.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"

namespace {

constexpr int kMaxAddr = 0x7ffe;

// A repeating block of 16 bytes: LDA $10; STA $0400; BRSET 3,$20,+2;
// BSET 1,$21; INCA; JSR $7ff0; NOP. The subroutine at $7ff0 is RTS.
std::vector<std::uint8_t> ProgramImage() {
  const std::uint8_t block[] = {0xb6, 0x10, 0xc7, 0x04, 0x00, 0x06, 0x20, 0x02,
                                0x12, 0x21, 0x4c, 0xcd, 0x7f, 0xf0, 0x9d, 0x9d};
  std::vector<std::uint8_t> image(kMaxAddr + 2, 0);
  for (int a = 0; a + 16 <= 0x7ff0; a += 16) {
    for (int i = 0; i < 16; ++i) image[static_cast<std::size_t>(a + i)] = block[i];
  }
  image[0x7ff0] = 0x81;
  return image;
}

void BM_TraceCode32K(benchmark::State& bench) {
  auto console = common::Console::CreateVirtual(50);
  mirva::MirvaState state(*console);
  state.settings.maxAddr = kMaxAddr;
  state.image.bytes = ProgramImage();
  std::int64_t instructions = 0;
  for (auto _ : bench) {
    mirva::CreateTables(state, kMaxAddr);
    state.addressTop = -1;
    state.warningTop = -1;
    mirva::PushAddress(state, 0x0000);
    mirva::TraceCode(state);
    instructions += 0x7ff0 / 16 * 9 + 1;
  }
  bench.SetItemsProcessed(instructions);
}
BENCHMARK(BM_TraceCode32K)->Unit(benchmark::kMicrosecond);

}  // namespace
