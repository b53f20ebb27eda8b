// A set of addresses of the per-address tables, one bit each, that gives its
// members back in ascending order.
//
// Beside the bits it keeps the words it has put a member into, so that going
// through the set, and emptying it, costs what it holds, not the space: the
// read/write sections make hundreds of small sets over a 32 KB space.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mirva {

class AddressSet {
 public:
  static constexpr int kBlock = 64;  // addresses of one word of the set

  AddressSet() = default;
  AddressSet(const AddressSet&) = delete;
  AddressSet& operator=(const AddressSet&) = delete;

  // address >= 0
  void Add(int address) {
    const auto word = static_cast<std::size_t>(address) / kBits;
    if (word >= size_) Grow(word + 1);
    Put(word, std::uint64_t{1} << (static_cast<unsigned>(address) % kBits));
  }

  // first >= 0, 0 < count <= 32: the range lies in one word or runs over
  // into the next.
  void AddRange(int first, int count) {
    const auto word = static_cast<std::size_t>(first) / kBits;
    if (word + 1 >= size_) Grow(word + 2);
    const auto shift = static_cast<unsigned>(first) % kBits;
    const std::uint64_t bits = ~std::uint64_t{0} >> (kBits - static_cast<unsigned>(count));
    Put(word, bits << shift);
    const std::uint64_t over = (bits >> 1) >> (kBits - 1 - shift);
    if (over != 0) Put(word + 1, over);
  }

  // address >= 0
  void Remove(int address) {
    const auto word = static_cast<std::size_t>(address) / kBits;
    if (word < size_) {
      words_[word] &= ~(std::uint64_t{1} << (static_cast<unsigned>(address) % kBits));
    }
  }

  bool Contains(int address) const {
    const auto word = static_cast<std::size_t>(address) / kBits;
    return address >= 0 && word < size_ &&
           ((words_[word] >> (static_cast<unsigned>(address) % kBits)) & 1u) != 0;
  }

  // Whether the two sets have a member in common; costs what this set holds.
  bool Intersects(const AddressSet& other) const {
    for (const std::size_t word : used_) {
      if (word < other.size_ && (words_[word] & other.words_[word]) != 0) return true;
    }
    return false;
  }

  // Adds every member of the other set; costs what the other set holds.
  void AddAll(const AddressSet& other) {
    for (const std::size_t word : other.used_) {
      if (other.words_[word] == 0) continue;
      if (word >= size_) Grow(word + 1);
      Put(word, other.words_[word]);
    }
  }

  // Calls visit(address) for every member, lowest first.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const std::size_t word : Used()) {
      for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1) {
        visit(static_cast<int>(word * kBits) + std::countr_zero(bits));
      }
    }
  }

  // Calls visit(first, members) for every block of kBlock addresses from
  // `first` that holds a member, lowest first; bit i of `members` stands for
  // first + i.
  template <typename Visit>
  void ForEachBlock(Visit visit) const {
    for (const std::size_t word : Used()) {
      if (words_[word] != 0) visit(static_cast<int>(word * kBits), words_[word]);
    }
  }

  // The members of the block from `first`, a multiple of kBlock >= 0: bit i
  // stands for first + i.
  std::uint64_t BlockAt(int first) const {
    const auto word = static_cast<std::size_t>(first) / kBits;
    return word < size_ ? words_[word] : 0;
  }

  // Adds the members of the block from `first`, a multiple of kBlock >= 0:
  // bit i of `members` stands for first + i.
  void AddBlock(int first, std::uint64_t members) {
    const auto word = static_cast<std::size_t>(first) / kBits;
    if (word >= size_) Grow(word + 1);
    if (members != 0) Put(word, members);
  }

  void Clear() {
    for (const std::size_t word : used_) words_[word] = 0;
    used_.clear();
    usedInOrder_ = true;
  }

 private:
  static constexpr std::size_t kBits = kBlock;

  // Out of line, so that Add stays short enough to be inlined; at least
  // doubles the words, so that a set grown an address at a time is copied
  // only a few times.
  [[gnu::noinline]] void Grow(std::size_t words) {
    const std::size_t size = std::max(words, 2 * size_);
    auto grown = std::make_unique<std::uint64_t[]>(size);
    std::copy(words_.get(), words_.get() + size_, grown.get());
    words_ = std::move(grown);
    size_ = size;
  }

  // Sets the bits of the word, noting a word that had none.
  void Put(std::size_t word, std::uint64_t bits) {
    if (words_[word] == 0) Note(word);
    words_[word] |= bits;
  }
  [[gnu::noinline]] void Note(std::size_t word) {
    if (!used_.empty() && used_.back() >= word) usedInOrder_ = false;
    used_.push_back(word);
  }

  // The words noted, ascending and each once. A word that Remove emptied
  // stays noted; it is noted again when it gets a member again.
  const std::vector<std::size_t>& Used() const {
    if (!usedInOrder_) {
      std::sort(used_.begin(), used_.end());
      used_.erase(std::unique(used_.begin(), used_.end()), used_.end());
      usedInOrder_ = true;
    }
    return used_;
  }

  // The words of the set, size_ of them, all 0 where no member lies.
  std::unique_ptr<std::uint64_t[]> words_;
  std::size_t size_ = 0;
  mutable std::vector<std::size_t> used_;
  mutable bool usedInOrder_ = true;
};

}  // namespace mirva
