// The attribute map: what every address is, the bit-use map and the
// cross-reference store, with the marking operations that fill them.
#pragma once

#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/attribute_bits.h"
#include "mirva/analysis/cross_reference.h"
#include "mirva/analysis/recording.h"

#include <cstdint>

namespace mirva {

// The tracer asks and marks at every instruction, so these stand here to be
// inlined.
inline bool HasBits(const AddressTables& tables, int address, std::uint16_t mask) {
  return (tables.attributes[static_cast<std::size_t>(address)] & mask) != 0;
}

inline void SetBits(AddressTables& tables, int address, std::uint16_t mask) {
  tables.attributes[static_cast<std::size_t>(address)] |= mask;
}

namespace detail {

// A source of -1, a start address of the configuration, is stored as $ffff.
void AppendReference(AddressTables& tables, int address, RefKind kind, int bit, int from);

// Sets the bit of the reference kind and appends the reference when the
// recording keeps references; notes the address where the recording asks.
inline void MarkReference(AddressTables& tables, int address, RefKind kind, int bit, int from,
                          const Recording& recording, AddressSet MarkedAddresses::*set) {
  if (recording.marked != nullptr) (recording.marked->*set).Add(address);
  SetBits(tables, address, static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind)));
  if (recording.references) AppendReference(tables, address, kind, bit, from);
}

inline std::uint8_t BitMask(int bit) { return static_cast<std::uint8_t>(1u << bit); }

}  // namespace detail

// CODE on the bytes of a decoded instruction: count > 0 addresses from first.
inline void MarkCodeBytes(AddressTables& tables, int first, int count, const Recording& recording) {
  if (recording.marked != nullptr) recording.marked->flow.AddRange(first, count);
  for (int address = first; address < first + count; ++address) SetBits(tables, address, CODE);
}

// The marks of a data access and of a flow target: the attribute bit, the
// bit-use mask of a bit access, and the cross reference from `from` when the
// recording keeps references.
inline void MarkByteRead(AddressTables& tables, int address, int from, const Recording& recording) {
  detail::MarkReference(tables, address, RefKind::ByteRead, 0, from, recording,
                        &MarkedAddresses::access);
}

inline void MarkByteWritten(AddressTables& tables, int address, int from, const Recording& recording) {
  detail::MarkReference(tables, address, RefKind::ByteWritten, 0, from, recording,
                        &MarkedAddresses::access);
}

inline void MarkBitRead(AddressTables& tables, int address, int bit, int from,
                        const Recording& recording) {
  tables.bitUse[static_cast<std::size_t>(address)].read |= detail::BitMask(bit);
  detail::MarkReference(tables, address, RefKind::BitRead, bit, from, recording,
                        &MarkedAddresses::access);
}

inline void MarkBitWritten(AddressTables& tables, int address, int bit, int from,
                           const Recording& recording) {
  tables.bitUse[static_cast<std::size_t>(address)].written |= detail::BitMask(bit);
  detail::MarkReference(tables, address, RefKind::BitWritten, bit, from, recording,
                        &MarkedAddresses::access);
}

// kind: one of the flow kinds Jsr .. TableJump.
inline void MarkFlowTarget(AddressTables& tables, RefKind kind, int address, int from,
                           const Recording& recording) {
  detail::MarkReference(tables, address, kind, 0, from, recording, &MarkedAddresses::flow);
}

}  // namespace mirva
