// The data sections of the listing, one writer per kind. Each takes the start
// address and leaves it at the last address of its block.
#pragma once

#include <cstdint>
#include <string_view>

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

// True when the address lies in the loaded range Org .. Org + file length - 1,
// so that its memory-image byte is known.
bool IsKnownByte(const MirvaState& state, long address);

// Last address of the block that starts at `address`: the following addresses
// whose saved attribute words agree with it under `mask` (TABLESTART always
// starts a new block).
int BlockEnd(const MirvaState& state, int address, std::uint16_t mask);

// The data lines ("db" and "dw" directives).
void DataByteLine(MirvaState& state, int address);
void DataWordLine(MirvaState& state, int address);
void TableByteLines(MirvaState& state, int start, int end);
void TableWordLines(MirvaState& state, int start, int end);
void StringLines(MirvaState& state, int start, int end);
// A "db" line for a single byte, a table directive for several.
void ByteBlockLines(MirvaState& state, int start, int end);

// "read at" / "write at" lines of the current address; kind is the reference
// kind listed (8, 9 for bytes, 10, 11 for bits).
void WriteByteAccessList(MirvaState& state, std::string_view verb, int kind);
void WriteBitAccessList(MirvaState& state, std::string_view verb, int kind);

}  // namespace mirva
