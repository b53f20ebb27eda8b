// The program's call graph in the DOT language of Graphviz: a node for every
// routine entry and jump target the analysis found, an edge for every call,
// jump and table entry between them.
#pragma once

#include "mirva/listing/listing_copy.h"

#include <string>

namespace mirva {

struct MirvaState;

// The DOT text, nodes and edges in address order; the same run gives the
// same text. The listing copy gives the sections' kinds and the read/write
// lists for the tooltips.
std::string CallGraphText(const MirvaState& state, const ListingCopy& copy);

}  // namespace mirva
