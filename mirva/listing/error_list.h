// The error list at the head of the listing.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void WriteErrorList(MirvaState& state);

}  // namespace mirva
