// Step 4 of a run: the cross references of every address in ascending order
// of their from addresses, and the copies of the maps that the listing reads.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "mirva/listing/listing.h"

namespace mirva {
namespace {

constexpr std::size_t kEntrySize = 3;

struct Entry {
  std::uint16_t from;
  char kindByte;
};

}  // namespace

void SortReferences(MirvaState& state, int address) {
  std::string& entries = state.xrefs[address];
  const std::size_t count = entries.size() / kEntrySize;
  if (count == 0) return;
  std::vector<Entry> pairs;
  pairs.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const auto low = static_cast<unsigned char>(entries[k * kEntrySize + 1]);
    const auto high = static_cast<unsigned char>(entries[k * kEntrySize + 2]);
    pairs.push_back({static_cast<std::uint16_t>(high << 8 | low), entries[k * kEntrySize]});
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Entry& a, const Entry& b) { return a.from < b.from; });
  for (std::size_t k = 0; k < count; ++k) {
    entries[k * kEntrySize] = pairs[k].kindByte;
    entries[k * kEntrySize + 1] = static_cast<char>(pairs[k].from & 0xFF);
    entries[k * kEntrySize + 2] = static_cast<char>(pairs[k].from >> 8);
  }
}

void SortAndCopy(MirvaState& state) {
  for (int address = 0; address <= state.settings.maxAddr; ++address) {
    SortReferences(state, address);
    state.savedAttributes[address] = state.attributes[address];
    state.savedBitUse[address] = state.bitUse[address];
  }
}

}  // namespace mirva
