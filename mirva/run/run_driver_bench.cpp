// A complete MIRVA run, from the configuration to the written listing, on a
// 32 KB image with 200 routines that call each other in a chain, with the
// read/write section on (each routine's section reaches the rest of the
// chain); and on the programs of tools/bench.sh when MIRVA_BENCH_PROGRAMS
// names the directory they were kept in (tools/bench.sh -k DIR BUILD), in
// process, so that a run's parts can be timed without the start of a
// process around them.
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/run/run_driver.h"
#include "tests/test_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMaxAddr = 0x7ffe;
constexpr int kRoutines = 200;
constexpr int kRoutineStart = 0x0100;
constexpr int kRoutineSize = 0x80;
constexpr int kTable = 0x7000;

// Routine i: LDA $80+i%32; STA $c0+i%16; BRSET i%8,$a0,+3; JSR routine i+1
// (NOPs in the last one); BSET i%8,$a1; LDA $7400+i; RTS.
std::vector<std::uint8_t> ChainImage() {
  std::vector<std::uint8_t> image(kMaxAddr + 1, 0);
  auto at = [&image](int address) -> std::uint8_t& { return image[static_cast<std::size_t>(address)]; };
  for (int i = 0; i < kRoutines; ++i) {
    const int start = kRoutineStart + i * kRoutineSize;
    const int next = start + kRoutineSize;
    const std::vector<std::uint8_t> code = {
        0xb6, static_cast<std::uint8_t>(0x80 + i % 32),
        0xb7, static_cast<std::uint8_t>(0xc0 + i % 16),
        static_cast<std::uint8_t>(2 * (i % 8)), 0xa0, 0x03,
        static_cast<std::uint8_t>(i + 1 < kRoutines ? 0xcd : 0x9d),
        static_cast<std::uint8_t>(i + 1 < kRoutines ? next >> 8 : 0x9d),
        static_cast<std::uint8_t>(i + 1 < kRoutines ? next & 0xff : 0x9d),
        static_cast<std::uint8_t>(0x10 + 2 * (i % 8)), 0xa1,
        0xc6, static_cast<std::uint8_t>((0x7400 + i) >> 8), static_cast<std::uint8_t>((0x7400 + i) & 0xff),
        0x81};
    for (std::size_t k = 0; k < code.size(); ++k) at(start + static_cast<int>(k)) = code[k];
    at(kTable + 2 * i) = static_cast<std::uint8_t>(start >> 8);
    at(kTable + 2 * i + 1) = static_cast<std::uint8_t>(start & 0xff);
  }
  return image;
}

std::string Configuration() {
  return "MaxAddr = $7ffe\r\nInputFile = BENCH.BIN\r\nOutputFile = BENCH.OUT\r\n"
         "ReadWrite = on\r\nJsrTable = $7000-$718f\r\n";
}

// Runs BENCH.CFG of the current directory once per turn.
void RunInTurn(benchmark::State& bench) {
  for (auto _ : bench) {
    auto console = common::VirtualConsole::Create(25);
    mirva::MirvaState state(*console);
    int code = 0;
    try {
      code = mirva::RunMirva(state, "BENCH.CFG");
    } catch (const common::ProgramEnd& end) {
      code = end.exitCode;
    }
    if (code != 0) {
      bench.SkipWithError(("the run ended with " + std::to_string(code)).c_str());
      break;
    }
  }
}

void BM_CompleteRun(benchmark::State& bench) {
  std::optional<testing_support::ScratchDirectory> scratch;
  if (!testing_support::EnterScratchDirectory(scratch)) {
    bench.SkipWithError("no scratch directory");
    return;
  }
  testing_support::WriteBytes("BENCH.BIN", ChainImage());
  testing_support::WriteFile("BENCH.CFG", Configuration());
  RunInTurn(bench);
}
BENCHMARK(BM_CompleteRun)->Unit(benchmark::kMillisecond);

// The program of tools/bench.sh of the kind and size, e.g. "firmware-32KB".
void BM_CompleteRunOfBenchProgram(benchmark::State& bench, const char* program) {
  const char* kept = std::getenv("MIRVA_BENCH_PROGRAMS");
  if (kept == nullptr) {
    bench.SkipWithError("MIRVA_BENCH_PROGRAMS names no directory of kept programs");
    return;
  }
  const auto previous = std::filesystem::current_path();
  std::error_code error;
  std::filesystem::current_path(std::filesystem::path(kept) / program, error);
  if (error) {
    bench.SkipWithError("the program is not in MIRVA_BENCH_PROGRAMS");
    return;
  }
  RunInTurn(bench);
  std::filesystem::current_path(previous);
}
BENCHMARK_CAPTURE(BM_CompleteRunOfBenchProgram, firmware32, "firmware-32KB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompleteRunOfBenchProgram, deep32, "deep-32KB")->Unit(benchmark::kMillisecond);

}  // namespace
