// The cross-reference store: the index by address, made from the log.
#include "mirva/analysis/cross_reference_store.h"

#include <algorithm>
#include <limits>

namespace mirva {

// The index is made when it is first read.
void CrossReferenceStore::Reset(std::size_t addresses) {
  addresses_ = addresses;
  log_.clear();
  narrow_ = {};
  wide_ = {};
  grouped_.clear();
  indexed_ = kNotIndexed;
}

// A counting sort by address, which keeps the recorded order within each.
// The count of address a goes to start[a + 2], so that the sums make
// start[a + 1] where a begins; placing a's entries then moves it on to
// where a + 1 begins, and no second array of places is needed.
template <typename Position>
void CrossReferenceStore::Place(common::ZeroedArray<Position>& start) const {
  if (start.size() == addresses_ + 2) {
    std::fill(start.begin(), start.end(), 0);
  } else {
    start = common::ZeroedArray<Position>(addresses_ + 2);
  }
  for (const Logged& logged : log_) ++start[logged.address + 2];
  for (std::size_t a = 2; a < addresses_ + 2; ++a) {
    start[a] = static_cast<Position>(start[a] + start[a - 1]);
  }
  grouped_.resize(log_.size());
  for (const Logged& logged : log_) grouped_[start[logged.address + 1]++] = logged.reference;
}

void CrossReferenceStore::Rebuild() const {
  if (log_.size() <= std::numeric_limits<std::uint16_t>::max()) {
    wide_ = {};
    Place(narrow_);
  } else {
    narrow_ = {};
    Place(wide_);
  }
  indexed_ = log_.size();
}

}  // namespace mirva
