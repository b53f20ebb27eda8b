// Where a data block ends, and which bytes of the address space are known.
#include "mirva/listing/data_blocks.h"

#include "mirva/analysis/attributes.h"

namespace mirva {

bool IsKnownByte(const MirvaState& state, long address) {
  const long long first = state.image.start;
  const long long last = first + static_cast<long long>(state.image.fileLength) - 1;
  return address >= first && address <= last;
}

int BlockEnd(const MirvaState& state, int address, std::uint16_t mask) {
  const std::uint16_t key = state.savedAttributes[address] & mask & ComplementMask(TABLESTART);
  int end = address;
  while (end < state.settings.maxAddr && (state.savedAttributes[end + 1] & mask) == key) ++end;
  return end;
}

}  // namespace mirva
