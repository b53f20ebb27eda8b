// Sorting after the overlap check: the cross references of every address in
// ascending order of their sources, and the copies of the maps that the
// listing reads.
#include "mirva/listing/sorting.h"

#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <span>

namespace mirva {

void SortReferences(MirvaState& state, int address) {
  const std::span<CrossReference> references = state.xrefs.Edit(static_cast<std::size_t>(address));
  std::stable_sort(
      references.begin(), references.end(),
      [](const CrossReference& a, const CrossReference& b) { return a.from < b.from; });
}

void SortAndCopy(MirvaState& state) {
  for (int address = 0; address <= state.settings.maxAddr; ++address) {
    SortReferences(state, address);
    state.savedAttributes[address] = state.attributes[address];
    state.savedBitUse[address] = state.bitUse[address];
  }
}

}  // namespace mirva
