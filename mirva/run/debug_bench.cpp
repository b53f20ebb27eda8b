// The analysis of the demo shown step by step (the run with display) on a
// terminal of 80 x 50 whose bytes go to a sink: every traced instruction
// writes its line in the trace area and refreshes the status area.
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "mirva/analysis/tracer.h"
#include "mirva/config/config_reader.h"
#include "mirva/debug/status_display.h"
#include "mirva/debug/debug_screens.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {
namespace {

// The debug screens, counting the status displays: one per traced instruction.
class CountingScreens final : public DebugHooks {
 public:
  void ShowStatus(MirvaState& state) override {
    ++shown;
    screens_.ShowStatus(state);
  }
  void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) override {
    screens_.OfferStatusDump(state, situation, wait);
  }
  std::int64_t shown = 0;

 private:
  DebugScreens screens_;
};

void BM_TraceShownOnTheDemo(benchmark::State& bench) {
  std::int64_t bytes = 0;
  std::int64_t instructions = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    auto console = common::CreateTerminalConsoleForTest(
        kStatusAreaLast, common::kConsoleColumns,
        [&bytes](std::string_view written) { bytes += static_cast<std::int64_t>(written.size()); });
    MirvaState state(*console);
    try {
      ReadConfiguration(state, MIRVA_SOURCE_DIR "/demo/DEMO.CFG", "MIRVA.EXE", nullptr);
    } catch (const common::ProgramEnd&) {
      bench.SkipWithError("the demo configuration was not read");
      return;
    }
    console->ClearScreen();
    console->SetTextWindow(kTraceAreaFirst, kTraceAreaLast);
    console->Flush();
    CountingScreens screens;
    state.debugState = DebugState::Shown;
    bench.ResumeTiming();

    TraceCode(state, TraceOptions{Recording{}, &screens});
    console->Flush();
    instructions += screens.shown;
  }
  bench.SetItemsProcessed(instructions);
  bench.counters["bytes_per_instruction"] = benchmark::Counter(
      static_cast<double>(bytes) / static_cast<double>(instructions ? instructions : 1));
}
BENCHMARK(BM_TraceShownOnTheDemo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirva
