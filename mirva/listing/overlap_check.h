// The overlap check after the analysis: contradictory assignments become
// warnings.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void CheckOverlaps(MirvaState& state);

}  // namespace mirva
