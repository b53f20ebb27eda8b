// A set of addresses of the per-address tables, one bit each, that gives its
// members back in ascending order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirva {

class AddressSet {
 public:
  static constexpr int kBlock = 64;  // addresses of one word of the set

  // address >= 0
  void Add(int address) {
    const auto word = static_cast<std::size_t>(address) / kBits;
    if (word >= words_.size()) words_.resize(word + 1, 0);
    words_[word] |= std::uint64_t{1} << (static_cast<unsigned>(address) % kBits);
  }

  // first >= 0, 0 < count <= 32. Without a branch on where the range
  // ends: the word after the first one always exists and takes the bits
  // that run over (none, mostly).
  void AddRange(int first, int count) {
    const auto word = static_cast<std::size_t>(first) / kBits;
    if (word + 1 >= words_.size()) words_.resize(word + 2, 0);
    const auto shift = static_cast<unsigned>(first) % kBits;
    const std::uint64_t bits = ~std::uint64_t{0} >> (kBits - static_cast<unsigned>(count));
    words_[word] |= bits << shift;
    words_[word + 1] |= (bits >> 1) >> (kBits - 1 - shift);
  }

  // address >= 0
  void Remove(int address) {
    const auto word = static_cast<std::size_t>(address) / kBits;
    if (word < words_.size()) {
      words_[word] &= ~(std::uint64_t{1} << (static_cast<unsigned>(address) % kBits));
    }
  }

  bool Contains(int address) const {
    const auto word = static_cast<std::size_t>(address) / kBits;
    return address >= 0 && word < words_.size() &&
           ((words_[word] >> (static_cast<unsigned>(address) % kBits)) & 1u) != 0;
  }

  // Whether the two sets have a member in common.
  bool Intersects(const AddressSet& other) const {
    const std::size_t words = std::min(words_.size(), other.words_.size());
    std::uint64_t common = 0;
    for (std::size_t word = 0; word < words; ++word) common |= words_[word] & other.words_[word];
    return common != 0;
  }

  // Adds every member of the other set.
  void AddAll(const AddressSet& other) {
    if (words_.size() < other.words_.size()) words_.resize(other.words_.size(), 0);
    for (std::size_t word = 0; word < other.words_.size(); ++word) words_[word] |= other.words_[word];
  }

  // Calls visit(address) for every member, lowest first.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t word = 0; word < words_.size(); ++word) {
      for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1) {
        visit(static_cast<int>(word * kBits) + std::countr_zero(bits));
      }
    }
  }

  // Calls visit(first) for every block of kBlock addresses from `first` that
  // holds a member, lowest first.
  template <typename Visit>
  void ForEachBlock(Visit visit) const {
    for (std::size_t word = 0; word < words_.size(); ++word) {
      if (words_[word] != 0) visit(static_cast<int>(word * kBits));
    }
  }

  void Clear() { std::fill(words_.begin(), words_.end(), 0); }

 private:
  static constexpr std::size_t kBits = kBlock;
  std::vector<std::uint64_t> words_;
};

}  // namespace mirva
