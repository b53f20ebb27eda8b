// Attribute bits, bit-use masks and cross-reference entries of an address.
#include "mirva/analysis/attributes.h"

namespace mirva {
namespace {

// One cross-reference entry: the kind byte, then From low byte first.
void AppendReference(MirvaState& state, int address, int kindByte, int from) {
  if (!state.xrefsOn) return;
  std::string& entries = state.xrefs[static_cast<std::size_t>(address)];
  entries.push_back(static_cast<char>(kindByte));
  entries.push_back(static_cast<char>(from & 0xFF));
  entries.push_back(static_cast<char>((from >> 8) & 0xFF));
}

BitUse& BitUseAt(MirvaState& state, int address) {
  return state.bitUse[static_cast<std::size_t>(address)];
}

std::uint8_t BitMask(int bit) { return static_cast<std::uint8_t>(1u << bit); }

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

void MarkByteRead(MirvaState& state, int address, int from) {
  SetBits(state, address, READBYTE);
  AppendReference(state, address, kRefByteRead, from);
}

void MarkByteWritten(MirvaState& state, int address, int from) {
  SetBits(state, address, WRITEBYTE);
  AppendReference(state, address, kRefByteWritten, from);
}

void MarkBitRead(MirvaState& state, int address, int bit, int from) {
  SetBits(state, address, READBIT);
  BitUseAt(state, address).read |= BitMask(bit);
  AppendReference(state, address, 16 * bit + kRefBitRead, from);
}

void MarkBitWritten(MirvaState& state, int address, int bit, int from) {
  SetBits(state, address, WRITEBIT);
  BitUseAt(state, address).written |= BitMask(bit);
  AppendReference(state, address, 16 * bit + kRefBitWritten, from);
}

void MarkFlowTarget(MirvaState& state, int kind, int address, int from) {
  SetBits(state, address, static_cast<std::uint16_t>(1u << kind));
  AppendReference(state, address, kind, from);
}

}  // namespace mirva
