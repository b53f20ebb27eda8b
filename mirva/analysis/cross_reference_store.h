// The cross-reference store: every entry as it was recorded, in one flat
// array, and the entries of one address as a view of a second array that
// holds them address by address.
#pragma once

#include "common/host/zeroed_array.h"
#include "mirva/analysis/cross_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirva {

// The entries of one address.
class ReferenceView : public std::span<const CrossReference> {
 public:
  using std::span<const CrossReference>::span;
  friend bool operator==(ReferenceView view, const std::vector<CrossReference>& entries) {
    return std::equal(view.begin(), view.end(), entries.begin(), entries.end());
  }
};

class CrossReferenceStore {
 public:
  // Empty, for the addresses 0..addresses-1.
  void Reset(std::size_t addresses);
  std::size_t size() const { return addresses_; }

  // address < size()
  void Append(int address, CrossReference reference) {
    log_.push_back(Logged{static_cast<std::uint32_t>(address), reference});
  }

  // The entries of the address in the order they were recorded, or in the
  // order Edit gave them until the next Append.
  ReferenceView operator[](std::size_t address) const {
    Index();
    return ReferenceView(grouped_.data() + start_[address], start_[address + 1] - start_[address]);
  }
  std::span<CrossReference> Edit(std::size_t address) {
    Index();
    return std::span<CrossReference>(grouped_.data() + start_[address],
                                     start_[address + 1] - start_[address]);
  }
  // Calls edit(entries) for every address below `count` (<= size()) that
  // has more than one entry.
  template <typename Edit>
  void EditEach(std::size_t count, Edit edit) {
    Index();
    for (std::size_t address = 0; address < count; ++address) {
      const std::uint32_t first = start_[address];
      const std::uint32_t end = start_[address + 1];
      if (end - first > 1) edit(std::span<CrossReference>(grouped_.data() + first, end - first));
    }
  }

 private:
  struct Logged {
    std::uint32_t address;
    CrossReference reference;
  };

  // The entries address by address, again whenever entries came since.
  void Index() const {
    if (indexed_ != log_.size() || start_.size() != addresses_ + 2) Rebuild();
  }
  void Rebuild() const;

  std::size_t addresses_ = 0;
  std::vector<Logged> log_;
  // The index, built from the log when it is read: where the entries of
  // each address begin in `grouped_` (and one more, see Rebuild), and how
  // many entries of the log it holds.
  mutable common::ZeroedArray<std::uint32_t> start_;
  mutable std::vector<CrossReference> grouped_;
  mutable std::size_t indexed_ = 0;
};

}  // namespace mirva
