// The analysis shown step by step (the run with display) on a terminal of
// 80 x 50 whose bytes go to a sink: every traced instruction writes its line
// in the trace area and refreshes the status area. On the demo, and on the
// 32 KB program of tools/bench.sh when MIRVA_BENCH_PROGRAM names a directory
// that holds it (tools/bench.sh -s 32 -p firmware -k DIR BUILD: DIR/firmware-32KB).
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/tracer.h"
#include "mirva/config/config_reader.h"
#include "mirva/debug/debug_screens.h"
#include "mirva/debug/status_display.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace mirva {
namespace {

// The debug screens, counting the status displays: one per traced instruction.
class CountingScreens final : public DebugScreens {
 public:
  void ShowStatus(MirvaState& state) override {
    ++shown;
    DebugScreens::ShowStatus(state);
  }
  std::int64_t shown = 0;
};

void TraceShown(benchmark::State& bench, const std::string& configPath) {
  std::int64_t bytes = 0;
  std::int64_t instructions = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    auto console = common::CreateTerminalConsoleForTest(
        kStatusAreaLast, common::kConsoleColumns,
        [&bytes](std::string_view written) { bytes += static_cast<std::int64_t>(written.size()); });
    MirvaState state(*console);
    try {
      ReadConfiguration(state, configPath, "MIRVA.EXE", nullptr);
    } catch (const common::ProgramEnd&) {
      bench.SkipWithError("the demo configuration was not read");
      return;
    }
    console->ClearScreen();
    console->SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
    console->Flush();
    CountingScreens screens;
    screens.Follow(DebugState::Shown);
    bench.ResumeTiming();

    TraceCode(state, TraceOptions{Recording{}, &screens});
    console->Flush();
    instructions += screens.shown;
  }
  bench.SetItemsProcessed(instructions);
  bench.counters["bytes_per_instruction"] = benchmark::Counter(
      static_cast<double>(bytes) / static_cast<double>(instructions ? instructions : 1));
}
void BM_TraceShownOnTheDemo(benchmark::State& bench) {
  TraceShown(bench, MIRVA_SOURCE_DIR "/demo/DEMO.CFG");
}
BENCHMARK(BM_TraceShownOnTheDemo)->Unit(benchmark::kMillisecond);

// The image is found from the current directory, as in a run started there.
void BM_TraceShownOnThe32KBProgram(benchmark::State& bench) {
  const char* directory = std::getenv("MIRVA_BENCH_PROGRAM");
  if (directory == nullptr) {
    bench.SkipWithError("MIRVA_BENCH_PROGRAM names no directory with the 32 KB program");
    return;
  }
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  TraceShown(bench, "BENCH.CFG");
  std::filesystem::current_path(before);
}
BENCHMARK(BM_TraceShownOnThe32KBProgram)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mirva
