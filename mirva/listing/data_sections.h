// The data sections of the listing, one writer per kind. Each takes the start
// address and leaves it at the last address of its block.
#pragma once

#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/listing_state.h"

#include <cstdint>
#include <string_view>

namespace mirva {

void ListBytes(Listing& listing, int& address);
void ListWords(Listing& listing, int& address);
void ListString(Listing& listing, int& address);
void ListByteTable(Listing& listing, int& address);
void ListWordTable(Listing& listing, int& address);
void ListMixedSizeDataByte(Listing& listing, int& address);
void ListDataByte(Listing& listing, int& address);
void ListDataBitArray(Listing& listing, int& address);
void ListJumpToSubroutineInData(Listing& listing, int& address);
void ListJumpIntoData(Listing& listing, int& address);
void ListUnexplored(Listing& listing, int& address);

// True when the address lies in the loaded range Org .. Org + file length - 1,
// so that its memory-image byte is known.
bool IsKnownByte(const MirvaState& state, long address);

// Last address of the block that starts at `address`: the following addresses
// whose saved attribute words agree with it under `mask` (TABLESTART always
// starts a new block).
int BlockEnd(const MirvaState& state, int address, std::uint16_t mask);

// The data lines ("db" and "dw" directives).
void DataByteLine(Listing& listing, int address);
void DataWordLine(Listing& listing, int address);
void TableByteLines(Listing& listing, int start, int end);
void TableWordLines(Listing& listing, int start, int end);
void StringLines(Listing& listing, int start, int end);
// A "db" line for a single byte, a table directive for several.
void ByteBlockLines(Listing& listing, int start, int end);

// "read at" / "write at" lines of the current address with the references
// of the kind: the byte or the bit accesses.
void WriteByteAccessList(Listing& listing, std::string_view verb, RefKind kind);
void WriteBitAccessList(Listing& listing, std::string_view verb, RefKind kind);

}  // namespace mirva
