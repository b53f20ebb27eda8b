// One scroll step of a held key: both windows redrawn (the unassemble window
// one instruction on or back, the dump window one row) and presented as one
// frame to the terminal's byte stream, on screens of 25 and 50 rows. The
// steps go down and up in turn, so that every step shifts the demo's code
// and texts by a row.
#include "common/console/console.h"
#include "common/host/paths.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/key_commands.h"
#include "pexo/viewer/pexo_state.h"
#include "pexo/viewer/screen_layout.h"
#include "pexo/viewer/windows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

namespace {

void BM_ScrollStep(benchmark::State& bench) {
  const int rows = static_cast<int>(bench.range(0));
  std::int64_t bytes = 0;
  auto console = common::CreateTerminalConsoleForTest(
      rows, 80, [&](std::string_view written) { bytes += static_cast<std::int64_t>(written.size()); });
  pexo::PexoState state(*console);
  state.binaryName = "DEMO.BIN";
  common::LoadOpcodeTable(*console, state.opcodes, common::ProgramDirectory() + "PEXO.MNE");
  common::LoadBinaryPexo(*console, state.image, common::ProgramDirectory() + "DEMO.BIN", 0);
  state.unassembleAddress = 0x0100;  // the demo's code: rsp, one byte
  state.dumpAddress = 0x0300;        // and its texts
  state.unassembleHeight = pexo::InitialUnassembleHeight(rows);
  console->BeginFrame();
  pexo::FullRedraw(state);
  console->PresentFrame();

  bytes = 0;
  bool down = true;
  for (auto _ : bench) {
    const std::uint8_t scan = down ? common::kScanDown : common::kScanUp;
    console->BeginFrame();
    pexo::HandleSpecialKey(state, common::SpecialKey(scan));
    pexo::HandleSpecialKey(state, common::SpecialKey(scan, true));
    console->PresentFrame();
    down = !down;
  }
  bench.counters["bytes_per_step"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollStep)->Arg(25)->Arg(50);

}  // namespace
