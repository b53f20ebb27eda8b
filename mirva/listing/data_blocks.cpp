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

bool AllKnown(const MirvaState& state, long first, long last) {
  const long long start = state.image.start;
  const long long end = start + static_cast<long long>(state.image.fileLength) - 1;
  if (first < start || last > end) return false;
  // The first gap that ends at or after `first` must begin after `last`.
  const auto gap = std::lower_bound(
      state.image.gaps.begin(), state.image.gaps.end(), first,
      [](const common::AddressRange& g, long a) { return g.last < a; });
  return gap == state.image.gaps.end() || gap->first > last;
}

int BlockEnd(const MirvaState& state, int address, std::uint16_t mask) {
  const std::uint16_t key = state.savedAttributes[address] & mask & ComplementMask(TABLESTART);
  int end = address;
  while (end < state.settings.maxAddr && (state.savedAttributes[end + 1] & mask) == key) ++end;
  return end;
}

}  // namespace mirva
