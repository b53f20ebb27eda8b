// Attribute bits, bit-use masks and cross-reference entries of an address.
#include "mirva/analysis/attributes.h"

namespace mirva {
namespace {

// A source of -1, a start address of the configuration, is stored as $ffff.
void AppendReference(MirvaState& state, int address, RefKind kind, int bit, int from,
                     const Recording& recording) {
  if (!recording.references) return;
  state.xrefs[static_cast<std::size_t>(address)].push_back(
      CrossReference{kind, static_cast<std::uint8_t>(bit), static_cast<std::uint16_t>(from)});
}

std::uint16_t AttributeOf(RefKind kind) {
  return static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind));
}

BitUse& BitUseAt(MirvaState& state, int address) {
  return state.bitUse[static_cast<std::size_t>(address)];
}

std::uint8_t BitMask(int bit) { return static_cast<std::uint8_t>(1u << bit); }

// Sets an analysis bit and notes the address where the recording asks for it.
void Mark(MirvaState& state, int address, std::uint16_t mask, const Recording& recording) {
  if (recording.marked != nullptr) recording.marked->Add(address);
  SetBits(state, address, mask);
}

}  // namespace

std::uint16_t ComplementMask(std::uint16_t mask) {
  return static_cast<std::uint16_t>(~mask);
}

bool HasBits(const MirvaState& state, int address, std::uint16_t mask) {
  return (state.attributes[static_cast<std::size_t>(address)] & mask) != 0;
}

void SetBits(MirvaState& state, int address, std::uint16_t mask) {
  state.attributes[static_cast<std::size_t>(address)] |= mask;
}

void MarkCodeByte(MirvaState& state, int address, const Recording& recording) {
  Mark(state, address, CODE, recording);
}

void MarkByteRead(MirvaState& state, int address, int from, const Recording& recording) {
  Mark(state, address, READBYTE, recording);
  AppendReference(state, address, RefKind::ByteRead, 0, from, recording);
}

void MarkByteWritten(MirvaState& state, int address, int from, const Recording& recording) {
  Mark(state, address, WRITEBYTE, recording);
  AppendReference(state, address, RefKind::ByteWritten, 0, from, recording);
}

void MarkBitRead(MirvaState& state, int address, int bit, int from, const Recording& recording) {
  Mark(state, address, READBIT, recording);
  BitUseAt(state, address).read |= BitMask(bit);
  AppendReference(state, address, RefKind::BitRead, bit, from, recording);
}

void MarkBitWritten(MirvaState& state, int address, int bit, int from,
                    const Recording& recording) {
  Mark(state, address, WRITEBIT, recording);
  BitUseAt(state, address).written |= BitMask(bit);
  AppendReference(state, address, RefKind::BitWritten, bit, from, recording);
}

void MarkFlowTarget(MirvaState& state, RefKind kind, int address, int from,
                    const Recording& recording) {
  Mark(state, address, AttributeOf(kind), recording);
  AppendReference(state, address, kind, 0, from, recording);
}

}  // namespace mirva
