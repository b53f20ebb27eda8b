// Where a data block ends, and which bytes of the address space are known.
#include "mirva/listing/data_blocks.h"

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"

#include <algorithm>

namespace mirva {
namespace {

bool InGap(const common::MemoryImage& image, long address) {
  // The gaps are in ascending order and do not overlap.
  const auto after = std::upper_bound(
      image.gaps.begin(), image.gaps.end(), address,
      [](long a, const common::AddressRange& gap) { return a < gap.first; });
  return after != image.gaps.begin() && address <= std::prev(after)->last;
}

}  // namespace

bool IsKnownByte(const MirvaState& state, long address) {
  const long long first = state.image.start;
  const long long last = first + static_cast<long long>(state.image.fileLength) - 1;
  return address >= first && address <= last && !InGap(state.image, address);
}

long KnownThrough(const MirvaState& state, long address) {
  if (!IsKnownByte(state, address)) return address - 1;
  const long last = static_cast<long>(state.image.start + static_cast<long long>(state.image.fileLength) - 1);
  // The address lies in no gap: the known run ends before the next gap.
  const auto next = std::upper_bound(
      state.image.gaps.begin(), state.image.gaps.end(), address,
      [](long a, const common::AddressRange& gap) { return a < gap.first; });
  return next == state.image.gaps.end() ? last : std::min<long>(last, next->first - 1);
}

int BlockEnd(const MirvaState& state, int address, std::uint16_t mask) {
  const std::uint16_t key = state.savedAttributes[address] & mask & ComplementMask(TABLESTART);
  int end = address;
  while (end < state.settings.maxAddr && (state.savedAttributes[end + 1] & mask) == key) ++end;
  return end;
}

}  // namespace mirva
