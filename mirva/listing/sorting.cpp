// Sorting after the overlap check: the cross references of every address in
// ascending order of their sources, and the copies of the maps that the
// listing reads.
#include "mirva/listing/sorting.h"

#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <span>

namespace mirva {

namespace {

void SortBySource(std::span<CrossReference> references) {
  std::stable_sort(
      references.begin(), references.end(),
      [](const CrossReference& a, const CrossReference& b) { return a.from < b.from; });
}

}  // namespace

void SortReferences(MirvaState& state, int address) {
  SortBySource(state.xrefs.Edit(static_cast<std::size_t>(address)));
}

void SortAndCopy(MirvaState& state) {
  const auto count = static_cast<std::size_t>(state.settings.maxAddr + 1);
  state.xrefs.EditEach(count, SortBySource);
  std::copy_n(state.attributes.data(), count, state.savedAttributes.data());
  std::copy_n(state.bitUse.data(), count, state.savedBitUse.data());
}

}  // namespace mirva
