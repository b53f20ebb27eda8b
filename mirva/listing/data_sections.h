// The data sections of the listing, one writer per kind. Each takes the start
// address and leaves it at the last address of its block.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void ListBytes(MirvaState& state, int& address);
void ListWords(MirvaState& state, int& address);
void ListString(MirvaState& state, int& address);
void ListByteTable(MirvaState& state, int& address);
void ListWordTable(MirvaState& state, int& address);
void ListMixedSizeDataByte(MirvaState& state, int& address);
void ListDataByte(MirvaState& state, int& address);
void ListDataBitArray(MirvaState& state, int& address);
void ListJumpToSubroutineInData(MirvaState& state, int& address);
void ListJumpIntoData(MirvaState& state, int& address);
void ListUnexplored(MirvaState& state, int& address);

}  // namespace mirva
