// The asm listing around bytes outside the loaded image: they are not
// assembled, and the assembler is placed again where the image goes on.
#pragma once

#include "mirva/listing/listing_state.h"

#include <functional>

namespace mirva {

struct MirvaState;

// The lines of first..last that the image gives are written by `write`, one
// call per run of them, each after the org line it needs. A run of bytes the
// image does not give becomes a comment line, with an equate for every
// address in it that an operand or table entry may name.
void SplitAtImage(Listing& listing, int first, int last,
                  const std::function<void(Listing&, int first, int last)>& write);

// Before a line that assembles the bytes from `address` on: the org line
// when bytes outside the image were left out since the last one.
void PlaceAssembler(Listing& listing, int address);

}  // namespace mirva
