// The cross-reference store: the index by address, made from the log.
#include "mirva/analysis/cross_reference_store.h"

#include <algorithm>

namespace mirva {

// The index is made when it is first read.
void CrossReferenceStore::Reset(std::size_t addresses) {
  addresses_ = addresses;
  log_.clear();
  start_ = {};
  grouped_.clear();
  indexed_ = 0;
}

// A counting sort by address, which keeps the recorded order within each.
// The count of address a goes to start_[a + 2], so that the sums make
// start_[a + 1] where a begins; placing a's entries then moves it on to
// where a + 1 begins, and no second array of places is needed.
void CrossReferenceStore::Rebuild() const {
  if (start_.size() == addresses_ + 2) {
    std::fill(start_.begin(), start_.end(), 0);
  } else {
    start_ = common::ZeroedArray<std::uint32_t>(addresses_ + 2);
  }
  for (const Logged& logged : log_) ++start_[logged.address + 2];
  for (std::size_t a = 2; a < addresses_ + 2; ++a) start_[a] += start_[a - 1];
  grouped_.resize(log_.size());
  for (const Logged& logged : log_) grouped_[start_[logged.address + 1]++] = logged.reference;
  indexed_ = log_.size();
}

}  // namespace mirva
