// Zeroed pages for the arrays of plain values.
#include "common/host/zeroed_array.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MIRVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVA_ADDRESS_SANITIZER 1
#endif
#endif

namespace common {

#ifdef MIRVA_ADDRESS_SANITIZER

// The sanitizer's allocator guards the ends of the array, which whole pages
// would not.
void* MapZeroPages(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* memory = std::calloc(bytes, 1);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void UnmapZeroPages(void* pages, std::size_t) { std::free(pages); }

#else

void* MapZeroPages(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void UnmapZeroPages(void* pages, std::size_t bytes) {
  if (pages != nullptr) munmap(pages, bytes);
}

#endif

}  // namespace common
