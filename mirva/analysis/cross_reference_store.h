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
    const Range range = RangeOf(address);
    return ReferenceView(grouped_.data() + range.first, range.end - range.first);
  }
  std::span<CrossReference> Edit(std::size_t address) {
    const Range range = RangeOf(address);
    return std::span<CrossReference>(grouped_.data() + range.first, range.end - range.first);
  }
  // Calls edit(entries) for every address below `count` (<= size()) that
  // has more than one entry. Most addresses have one or none: a block of
  // them is passed over by one test, made without a branch inside the block
  // so that the compiler compares the places as vectors.
  template <typename Edit>
  void EditEach(std::size_t count, Edit edit) {
    Index();
    auto each = [&]<typename Position>(const Position* start) {
      auto editLong = [&](std::size_t address) {
        const std::uint32_t first = start[address];
        const std::uint32_t end = start[address + 1];
        if (end - first > 1) edit(std::span<CrossReference>(grouped_.data() + first, end - first));
      };
      constexpr std::size_t kBlock = 16;
      std::size_t address = 0;
      for (; address + kBlock <= count; address += kBlock) {
        // Nonzero when an address of the block has two entries or more.
        Position longOnes = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
          longOnes |= static_cast<Position>((start[address + k + 1] - start[address + k]) & ~1u);
        }
        if (longOnes == 0) continue;
        for (std::size_t k = 0; k < kBlock; ++k) editLong(address + k);
      }
      for (; address < count; ++address) editLong(address);
    };
    if (narrow_.size() != 0) {
      each(narrow_.data());
    } else {
      each(wide_.data());
    }
  }
  // Calls visit(address, entries) for every address below `count`
  // (<= size()), lowest first.
  template <typename Visit>
  void ForEach(std::size_t count, Visit visit) const {
    ForEachRange(count, [&](std::size_t address, std::uint32_t first, std::uint32_t end) {
      visit(address, ReferenceView(grouped_.data() + first, end - first));
    });
  }

 private:
  struct Logged {
    std::uint32_t address;
    CrossReference reference;
  };
  // Where the entries of an address lie in `grouped_`.
  struct Range {
    std::uint32_t first;
    std::uint32_t end;
  };

  // Calls visit(address, first, end) for the addresses below `count`, the
  // index built and its width chosen once for all of them.
  template <typename Visit>
  void ForEachRange(std::size_t count, Visit visit) const {
    Index();
    auto each = [&](const auto* start) {
      for (std::size_t address = 0; address < count; ++address) {
        visit(address, static_cast<std::uint32_t>(start[address]),
              static_cast<std::uint32_t>(start[address + 1]));
      }
    };
    if (narrow_.size() != 0) {
      each(narrow_.data());
    } else {
      each(wide_.data());
    }
  }

  Range RangeOf(std::size_t address) const {
    Index();
    if (narrow_.size() != 0) return Range{narrow_[address], narrow_[address + 1]};
    return Range{wide_[address], wide_[address + 1]};
  }
  // The entries address by address, again whenever entries came since.
  void Index() const {
    if (indexed_ != log_.size()) Rebuild();
  }
  void Rebuild() const;
  template <typename Position>
  void Place(common::ZeroedArray<Position>& start) const;

  std::size_t addresses_ = 0;
  std::vector<Logged> log_;
  // The index, built from the log when it is read: where the entries of
  // each address begin in `grouped_` (and one more, see Place), and how
  // many entries of the log it holds. The places take 16 bits while the log
  // has fewer entries than that counts, which halves the index, else 32;
  // the other array stays empty.
  static constexpr std::size_t kNotIndexed = static_cast<std::size_t>(-1);
  mutable common::ZeroedArray<std::uint16_t> narrow_;
  mutable common::ZeroedArray<std::uint32_t> wide_;
  mutable std::vector<CrossReference> grouped_;
  mutable std::size_t indexed_ = kNotIndexed;
};

}  // namespace mirva
