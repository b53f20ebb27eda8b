// The code section: routine headers and instruction lines.
#pragma once

#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

namespace mirva {

// Lists the instruction at `address`; leaves it at the instruction's last byte.
void ListCode(Listing& listing, int& address);

// Writes the line of the instruction at `address` in the listing's form;
// answers the address after the instruction.
int WriteInstructionLine(Listing& listing, int address, bool labelled);

// The line of the instruction at `address`, its operands with the addresses
// they name, made in `buffers` (its `line`, which it answers); `next` becomes
// the address after it.
ListingLine& InstructionLine(const MirvaState& state, int address, bool labelled, int& next,
                             InstructionLineBuffers& buffers);

}  // namespace mirva
