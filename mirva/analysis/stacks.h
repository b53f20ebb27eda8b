// The address stack of pending start addresses and the warning stack.
#pragma once

#include "mirva/analysis/recording.h"
#include "mirva/analysis/warning_kinds.h"

namespace mirva {

struct MirvaState;

// The operations write what they do to the console when the recording echoes.
void PushAddress(MirvaState& state, int address, const Recording& recording);
int PopAddress(MirvaState& state, const Recording& recording);  // -1 when no address is left
// Stores the warning when the recording keeps warnings.
void PushWarning(MirvaState& state, Warning warning, const Recording& recording);

}  // namespace mirva
