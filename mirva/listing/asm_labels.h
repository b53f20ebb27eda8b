// The labels of an asm listing: those its lines define and those its
// instructions name, so that a label named but defined by no line gets an
// equate and the listing assembles.
#pragma once

#include "mirva/listing/listing_state.h"

#include <string_view>

namespace mirva {

// Notes the label that a listing line defines in asm mode: a line with the
// label mark ":" after its address.
void NoteDefinedLabel(Listing& listing, std::string_view line);
// Notes the labels that the operand of an instruction line names.
void NoteNamedLabels(Listing& listing, std::string_view line);
// The block of equates for the labels named but defined by no line: labels
// inside other lines and addresses outside the address space.
void WriteUndefinedLabels(Listing& listing);

}  // namespace mirva
