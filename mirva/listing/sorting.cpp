// Sorting after the overlap check: the cross references of every address in
// ascending order of their sources, and the copies of the maps that the
// listing reads.
#include "mirva/listing/sorting.h"

#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <span>

namespace mirva {

namespace {

bool BySource(const CrossReference& a, const CrossReference& b) { return a.from < b.from; }

// Most addresses have a few references, mostly in order already: an
// insertion sort takes them without the buffer that stable_sort allocates.
constexpr std::size_t kInsertionSortLimit = 32;

void SortBySource(std::span<CrossReference> references) {
  if (references.size() <= kInsertionSortLimit) {
    for (std::size_t i = 1; i < references.size(); ++i) {
      const CrossReference moved = references[i];
      std::size_t j = i;
      for (; j > 0 && BySource(moved, references[j - 1]); --j) references[j] = references[j - 1];
      references[j] = moved;
    }
    return;
  }
  if (std::is_sorted(references.begin(), references.end(), BySource)) return;
  std::stable_sort(references.begin(), references.end(), BySource);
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
