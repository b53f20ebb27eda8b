// Sorting after the overlap check: the cross references of every address in
// ascending order of their sources, and the copies of the maps that the
// listing reads.
#include "mirva/listing/sorting.h"

#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirva {

namespace {

bool BySource(const CrossReference& a, const CrossReference& b) { return a.from < b.from; }

// Sorts lists of cross references by their sources, equal sources in the
// order they were recorded. Most addresses have a few references: an
// insertion sort takes them. A long list is sorted as numbers that hold an
// entry's source above its place in the list; as no two are equal, a plain
// sort of them keeps equal sources in order, and it needs only the two
// buffers that the sorter keeps from list to list.
class SourceSorter {
 public:
  void Sort(std::span<CrossReference> references) {
    if (references.size() <= kInsertionSortLimit) {
      InsertionSort(references);
    } else {
      SortAsNumbers(references);
    }
  }

 private:
  static constexpr std::size_t kInsertionSortLimit = 16;

  static void InsertionSort(std::span<CrossReference> references) {
    for (std::size_t i = 1; i < references.size(); ++i) {
      const CrossReference moved = references[i];
      std::size_t j = i;
      for (; j > 0 && BySource(moved, references[j - 1]); --j) references[j] = references[j - 1];
      references[j] = moved;
    }
  }

  void SortAsNumbers(std::span<CrossReference> references) {
    if (std::is_sorted(references.begin(), references.end(), BySource)) return;
    recorded_.assign(references.begin(), references.end());
    keys_.resize(references.size());
    for (std::size_t i = 0; i < references.size(); ++i) {
      // A list holds fewer entries than 32 bits count: the store's places are 32 bits.
      keys_[i] = std::uint64_t{references[i].from} << 32 | i;
    }
    std::sort(keys_.begin(), keys_.end());
    for (std::size_t i = 0; i < references.size(); ++i) {
      references[i] = recorded_[static_cast<std::uint32_t>(keys_[i])];
    }
  }

  std::vector<CrossReference> recorded_;
  std::vector<std::uint64_t> keys_;
};

}  // namespace

void SortReferences(MirvaState& state, int address) {
  SourceSorter().Sort(state.xrefs.Edit(static_cast<std::size_t>(address)));
}

void SortAndCopy(MirvaState& state) {
  const auto count = static_cast<std::size_t>(state.settings.maxAddr + 1);
  SourceSorter sorter;
  state.xrefs.EditEach(count,
                       [&](std::span<CrossReference> references) { sorter.Sort(references); });
  std::copy_n(state.attributes.data(), count, state.savedAttributes.data());
  std::copy_n(state.bitUse.data(), count, state.savedBitUse.data());
}

}  // namespace mirva
