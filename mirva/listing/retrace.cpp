// The trace from one entry alone on the live maps.
#include "mirva/listing/retrace.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/tracer.h"
#include "mirva/analysis/stacks.h"

namespace mirva {
namespace {

// The block of AddressSet::kBlock addresses from `first`, as far as it lies
// in the address space, gets `reset` at each of its addresses: a whole block
// in a loop of fixed length, which the compiler turns into vector operations.
template <typename T, typename Reset>
void ResetBlockOf(T* values, int first, int maxAddr, Reset reset) {
  T* block = values + first;
  if (first + AddressSet::kBlock - 1 <= maxAddr) {
    for (int i = 0; i < AddressSet::kBlock; ++i) reset(block[i]);
    return;
  }
  for (int i = 0; first + i <= maxAddr; ++i) reset(block[i]);
}

// Of the attributes of the block, only the configured definitions survive.
void ResetAttributes(MirvaState& state, int first) {
  ResetBlockOf(state.attributes.data(), first, state.settings.maxAddr,
               [](std::uint16_t& attributes) { attributes &= kConfigurationMask; });
}

void ResetBitUse(MirvaState& state, int first) {
  ResetBlockOf(state.bitUse.data(), first, state.settings.maxAddr, [](BitUse& use) { use = BitUse{}; });
}

// Only the configured definitions survive; code, target and access marks go.
// The first trace finds the marks of the analysis everywhere; every later
// one finds marks only where the trace before it put them, and resets the
// blocks that hold them (an address without marks stays as it is). Only a
// bit access changes the bit-use map, and it marks its address as an
// access: the blocks of flow marks keep theirs.
void ResetLiveMaps(Retracer& retracer) {
  MirvaState& state = retracer.state;
  if (!retracer.liveMapsReset) {
    for (int first = 0; first <= state.settings.maxAddr; first += AddressSet::kBlock) {
      ResetAttributes(state, first);
      ResetBitUse(state, first);
    }
    retracer.liveMapsReset = true;
  } else {
    retracer.marks.flow.ForEachBlock(
        [&state](int first, std::uint64_t) { ResetAttributes(state, first); });
    retracer.marks.access.ForEachBlock([&state](int first, std::uint64_t) {
      ResetAttributes(state, first);
      ResetBitUse(state, first);
    });
  }
  retracer.marks.Clear();
}

}  // namespace

void TraceFromEntry(Retracer& retracer, int entry, OwnCode* own) {
  MirvaState& state = retracer.state;
  ResetLiveMaps(retracer);
  state.registers = RegisterUse{};
  // The trace starts from the entry alone, whatever an earlier trace left.
  state.addressTop = -1;
  retracer.stack.Clear();
  const Recording retrace{false, false, false, &retracer.marks, &retracer.stack};
  PushAddress(state, entry, retrace);
  TraceCode(state, TraceOptions{retrace, nullptr, own});
}

void AccessesOfTrace(const Retracer& retracer, ReachedAccesses& reached) {
  const MirvaState& state = retracer.state;
  reached.marks.clear();
  reached.registers = state.registers;
  retracer.marks.access.ForEach([&](int address) {
    if (address > state.settings.maxAddr) return;
    const auto bits =
        static_cast<std::uint16_t>(state.attributes[address] & (kByteAccessMask | kBitAccessMask));
    if (bits != 0) reached.marks.push_back(AccessMark{address, bits, state.bitUse[address]});
  });
}

}  // namespace mirva
