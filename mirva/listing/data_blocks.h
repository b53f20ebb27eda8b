// Where a data block ends, and which of its bytes the image knows.
#pragma once

#include <cstdint>

namespace mirva {

struct MirvaState;

// True when the image gives the byte: it lies in the loaded range (Org ..
// Org + file length - 1, or the span of a record file) and in no gap of a
// record file.
bool IsKnownByte(const MirvaState& state, long address);
// The last address of the run of known bytes that begins at `address`, or
// address - 1 when the image does not give that byte.
long KnownThrough(const MirvaState& state, long address);

// Last address of the block that starts at `address`: the following addresses
// whose saved attribute words agree with it under `mask` (TABLESTART always
// starts a new block).
int BlockEnd(const MirvaState& state, int address, std::uint16_t mask);

}  // namespace mirva
