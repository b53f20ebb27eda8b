// The cross-reference store: the index by address, made from the log.
#include "mirva/analysis/cross_reference_store.h"

namespace mirva {

void CrossReferenceStore::Reset(std::size_t addresses) {
  addresses_ = addresses;
  log_.clear();
  start_.assign(addresses + 1, 0);
  grouped_.clear();
  indexed_ = 0;
}

// A counting sort by address, which keeps the recorded order within each.
void CrossReferenceStore::Rebuild() const {
  start_.assign(addresses_ + 1, 0);
  for (const Logged& logged : log_) ++start_[logged.address + 1];
  for (std::size_t a = 0; a < addresses_; ++a) start_[a + 1] += start_[a];
  grouped_.resize(log_.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (const Logged& logged : log_) grouped_[next[logged.address]++] = logged.reference;
  indexed_ = log_.size();
}

}  // namespace mirva
