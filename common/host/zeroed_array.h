// An array of plain values that starts as zero bytes. Its pages are mapped
// from the kernel zeroed, all in one call: neither a pass that writes every
// value once (as a std::vector makes) nor a page fault for each page on its
// first use.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace common {

// Zeroed pages for `bytes` bytes (none for 0), mapped in at once;
// std::bad_alloc when the kernel has none.
void* MapZeroPages(std::size_t bytes);
void UnmapZeroPages(void* pages, std::size_t bytes);

// T: a value whose zero bytes are its default.
template <typename T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ZeroedArray() = default;
  explicit ZeroedArray(std::size_t size)
      : values_(static_cast<T*>(MapZeroPages(size * sizeof(T)))), size_(size) {}
  ZeroedArray(ZeroedArray&& other) noexcept
      : values_(std::exchange(other.values_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ZeroedArray& operator=(ZeroedArray&& other) noexcept {
    std::swap(values_, other.values_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~ZeroedArray() { UnmapZeroPages(values_, size_ * sizeof(T)); }

  std::size_t size() const { return size_; }
  T* data() { return values_; }
  const T* data() const { return values_; }
  T& operator[](std::size_t i) { return values_[i]; }
  const T& operator[](std::size_t i) const { return values_[i]; }
  T* begin() { return values_; }
  T* end() { return values_ + size_; }
  const T* begin() const { return values_; }
  const T* end() const { return values_ + size_; }

 private:
  T* values_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace common
