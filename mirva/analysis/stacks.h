// The address stack of pending start addresses and the warning stack.
#pragma once

#include <string>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

void PushAddress(MirvaState& state, int address);
int PopAddress(MirvaState& state);  // -1 when no address is left
void PushWarning(MirvaState& state, std::string text);

}  // namespace mirva
