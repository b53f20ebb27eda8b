// The labels of an asm listing: those its lines define and those its
// instructions name, so that a label named but defined by no line gets an
// equate and the listing assembles.
#pragma once

#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

namespace mirva {

// Notes the label that a line defines in the assembler's source (a
// labelled line with an address) and the labels its operands name.
void NoteLabels(Listing& listing, const ListingLine& line);
// The block of equates for the labels named but defined by no line: labels
// inside other lines and addresses outside the address space.
void WriteUndefinedLabels(Listing& listing);

}  // namespace mirva
