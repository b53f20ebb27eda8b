// What a redraw costs on the terminal backend: a whole 25 x 80 screen that
// changes, and one row that changes on an otherwise unchanged screen. Bytes
// per frame are reported beside the time.
#include "common/console/console.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The sink adds to `bytes` by reference on every write, so the counter must outlive the console
// returned here.
std::unique_ptr<common::Console> CountingTerminal(std::int64_t& bytes) {
  return common::CreateTerminalConsoleForTest(
      25, 80, [&](std::string_view written) { bytes += static_cast<std::int64_t>(written.size()); });
}

void ReportBytes(benchmark::State& bench, std::int64_t bytes) {
  // An average over all iterations, including the first frame, which is drawn while the terminal's
  // content is still unknown.
  bench.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(bench.iterations());
}

void BM_PresentWholeScreen(benchmark::State& bench) {
  std::int64_t bytes = 0;
  auto console = CountingTerminal(bytes);
  const std::string rowA(80, '\xc4');
  // Differs from rowA in all 80 columns, so each flip changes every cell and none can be skipped.
  const std::string rowB = std::string(40, 'a') + std::string(40, '\xb3');
  bool flip = false;
  for (auto _ : bench) {
    console->BeginFrame();
    for (int row = 1; row <= 25; ++row) {
      // Colours depend on the row's parity, not on `flip`: between frames only glyphs change, but
      // each new row needs a colour sequence.
      console->WriteAt(row, 1, flip ? rowA : rowB, row % 2 ? common::kLightGrey : common::kBlack,
                       row % 2 ? common::kBlue : common::kLightGrey);
    }
    console->PresentFrame();
    flip = !flip;
  }
  ReportBytes(bench, bytes);
}
BENCHMARK(BM_PresentWholeScreen);

void BM_PresentOneChangedRow(benchmark::State& bench) {
  std::int64_t bytes = 0;
  auto console = CountingTerminal(bytes);
  const std::string row(80, '-');
  const std::string changed = std::string(40, '-') + std::string(40, '=');
  bool flip = false;
  for (auto _ : bench) {
    console->BeginFrame();
    // All 25 rows are written to the model, but after the first frame only columns 41 to 80 of row
    // 12 differ, 40 cells switching between '-' and '='.
    for (int r = 1; r <= 25; ++r) console->WriteAt(r, 1, r == 12 && flip ? changed : row, 7, 0);
    console->PresentFrame();
    flip = !flip;
  }
  ReportBytes(bench, bytes);
}
BENCHMARK(BM_PresentOneChangedRow);

}  // namespace
