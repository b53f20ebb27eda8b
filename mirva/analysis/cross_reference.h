// The cross references of the analysis: who refers to an address, and how.
#pragma once

#include <cstdint>

namespace mirva {

// The kinds of cross reference; each is the number of the attribute bit
// that the reference sets at its target.
enum class RefKind : std::uint8_t {
  Jsr = 2,
  Jmp = 3,
  Bsr = 4,
  Branch = 5,
  TableCall = 6,
  TableJump = 7,
  ByteRead = 8,
  ByteWritten = 9,
  BitRead = 10,
  BitWritten = 11,
};

// The source of a start address given in the configuration.
inline constexpr int kFromConfiguration = -1;

// Who refers to an address, and how. A plain value without member defaults,
// so that the store's log grows by copying bytes, not entry by entry.
struct CrossReference {
  RefKind kind;
  std::uint8_t bit;    // the bit of a bit access
  std::uint16_t from;  // the referring instruction or table entry; $ffff: the configuration

  constexpr bool FromConfiguration() const {
    return from == static_cast<std::uint16_t>(kFromConfiguration);
  }
  friend bool operator==(const CrossReference&, const CrossReference&) = default;
};

}  // namespace mirva
