// The read/write section of a routine header, computed by re-tracing the
// routine on the live maps.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void WriteReadWriteSection(MirvaState& state, int entry);

}  // namespace mirva
