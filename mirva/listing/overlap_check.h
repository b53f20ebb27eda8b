// The overlap check after the analysis: contradictory assignments become
// warnings.
#pragma once

namespace mirva {

struct MirvaState;

void CheckOverlaps(MirvaState& state);

}  // namespace mirva
