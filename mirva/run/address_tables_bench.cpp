// What the per-address tables of a 32 KB run cost beside reading the 32 KB
// image: made and given back alone; made, written as an analysis writes
// them, sorted and copied for the listing with their cross references
// indexed, and given back; beside them a pass that reads every entry of
// every table once, as a listing does.
// Beside them the price the kernel asks for fresh zeroed pages of the same
// bytes, which no layout of the tables avoids.
// Every turn gives its memory back to the system (malloc_trim, as the end
// of a process would), so that the next one pays for its pages as a run
// does; the page faults of a turn are counted.
#include "common/console/console.h"
#include "common/host/zeroed_array.h"
#include "common/instruction/memory_image.h"
#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/attribute_bits.h"
#include "mirva/analysis/cross_reference.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/sorting.h"
#include "tests/test_support.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMaxAddr = 0x7ffe;
// About as many as the analysis of the 32 KB programs of tools/bench.sh
// records (7,900 and 8,200).
constexpr int kReferences = 8000;
constexpr int kDirectPage = 0x100;

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Times the body once per turn and counts its page faults.
template <typename Body>
void Turns(benchmark::State& bench, Body body) {
  long faults = 0;
  for (auto _ : bench) {
    const long before = PageFaults();
    body();
    malloc_trim(0);
    faults += PageFaults() - before;
  }
  bench.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults),
                                                     benchmark::Counter::kAvgIterations);
}

// A run's state for a 32 KB address space, on a console of its own, with
// no tables yet.
struct StateOf32KB {
  std::unique_ptr<common::VirtualConsole> console = common::VirtualConsole::Create(25);
  mirva::MirvaState state{*console};
  StateOf32KB() { state.settings.maxAddr = kMaxAddr; }
};

// The writes an analysis of a 32 KB program makes: an attribute at every
// address, bit use in the direct page, cross references spread over the
// space from sources all over it.
void FillTables(mirva::MirvaState& state) {
  for (int a = 0; a <= kMaxAddr; ++a) {
    state.attributes[static_cast<std::size_t>(a)] |= a % 3 == 0 ? mirva::CODE : mirva::READBYTE;
  }
  for (int a = 0; a < kDirectPage; ++a) {
    state.bitUse[static_cast<std::size_t>(a)] = mirva::BitUse{0x01, 0x80};
  }
  for (int i = 0; i < kReferences; ++i) {
    const int target = i * 7919 % (kMaxAddr + 1);
    const int from = (i * 104729 + 17) % (kMaxAddr + 1);
    state.xrefs.Append(target, mirva::CrossReference{mirva::RefKind::Jsr, 0,
                                                     static_cast<std::uint16_t>(from)});
  }
}

// Tables made, filled, sorted and copied for the listing, and given back.
void BM_TablesOf32KB(benchmark::State& bench) {
  StateOf32KB run;
  mirva::MirvaState& state = run.state;
  Turns(bench, [&state] {
    mirva::CreateTables(state, kMaxAddr);
    FillTables(state);
    mirva::SortAndCopy(state);
    benchmark::DoNotOptimize(state.xrefs[0].size());
    static_cast<mirva::AddressTables&>(state) = mirva::AddressTables{};
  });
}
BENCHMARK(BM_TablesOf32KB)->Unit(benchmark::kMicrosecond);

// The tables alone: made for 32 KB and given back, without the writes of an
// analysis or the listing's copies, which are theirs.
void BM_TablesMadeAndGivenBack(benchmark::State& bench) {
  StateOf32KB run;
  mirva::MirvaState& state = run.state;
  Turns(bench, [&state] {
    mirva::CreateTables(state, kMaxAddr);
    benchmark::DoNotOptimize(state.attributes.data());
    static_cast<mirva::AddressTables&>(state) = mirva::AddressTables{};
  });
}
BENCHMARK(BM_TablesMadeAndGivenBack)->Unit(benchmark::kMicrosecond);

// Zeroed pages for as many maps of 32 KB addresses (2 bytes per address, as
// each of the attribute map, the bit-use map and their saved copies takes)
// as the argument says, mapped in one piece and given back: 4 is the bytes
// of all four maps, 2 those of the attribute map and its saved copy alone.
void BM_FreshPagesForMaps(benchmark::State& bench) {
  const auto bytes = static_cast<std::size_t>(bench.range(0)) * (kMaxAddr + 2) * 2;
  Turns(bench, [bytes] {
    void* pages = common::MapZeroPages(bytes);
    benchmark::DoNotOptimize(pages);
    common::UnmapZeroPages(pages, bytes);
  });
}
BENCHMARK(BM_FreshPagesForMaps)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

// Every entry of every table read once.
void BM_ReadingTheTablesOf32KB(benchmark::State& bench) {
  StateOf32KB run;
  mirva::MirvaState& state = run.state;
  mirva::CreateTables(state, kMaxAddr);
  FillTables(state);
  mirva::SortAndCopy(state);
  Turns(bench, [&state] {
    std::uint64_t sum = 0;
    for (std::size_t a = 0; a <= static_cast<std::size_t>(kMaxAddr); ++a) {
      sum += state.attributes[a] + state.savedAttributes[a] + state.bitUse[a].read +
             state.bitUse[a].written + state.savedBitUse[a].read + state.savedBitUse[a].written +
             state.xrefs[a].size();
    }
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_ReadingTheTablesOf32KB)->Unit(benchmark::kMicrosecond);

// The 32 KB image read from its file into the memory image, as a run loads it.
void BM_ReadingThe32KBImage(benchmark::State& bench) {
  std::optional<testing_support::ScratchDirectory> scratch;
  if (!testing_support::EnterScratchDirectory(scratch)) {
    bench.SkipWithError("no scratch directory");
    return;
  }
  std::vector<std::uint8_t> bytes(kMaxAddr + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 % 256);
  testing_support::WriteBytes("BENCH.BIN", bytes);
  auto console = common::VirtualConsole::Create(25);
  Turns(bench, [&console] {
    common::MemoryImage image;
    common::LoadBinaryMirva(*console, image, "BENCH.BIN", 0, kMaxAddr);
    benchmark::DoNotOptimize(image.bytes.data());
  });
}
BENCHMARK(BM_ReadingThe32KBImage)->Unit(benchmark::kMicrosecond);

}  // namespace
