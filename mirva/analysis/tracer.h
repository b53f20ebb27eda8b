// The code-flow tracer: follows the 6805 control flow from the address stack.
#pragma once

#include "mirva/analysis/mirva_state.h"

namespace mirva {

int MakeWord(int hi, int lo);               // signed 16-bit
int BranchTarget(int displacement, int base);
void TraceCode(MirvaState& state);

}  // namespace mirva
