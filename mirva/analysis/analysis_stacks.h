// The two stacks of the analysis: the pending start addresses and the
// warnings.
#pragma once

#include "mirva/analysis/warning_kinds.h"

#include <vector>

namespace mirva {

// The sizes the error banner of an incomplete listing names for the two
// stacks; the stacks themselves grow as far as the analysis needs.
inline constexpr int kAddressStackTop = 300;
inline constexpr int kWarningStackTop = 1000;

// Entries 0..top are live; an entry above the top is left over from a pop
// and is written over by the next push.
struct AnalysisStacks {
  std::vector<int> addressStack;
  int addressTop = -1;
  std::vector<Warning> warnings;
  int warningTop = -1;
};

}  // namespace mirva
