// The two stacks of the analysis: the pending start addresses and the
// warnings.
#pragma once

#include "mirva/analysis/warning_kinds.h"

#include <array>

namespace mirva {

inline constexpr int kAddressStackTop = 300;  // highest index: 301 entries
inline constexpr int kWarningStackTop = 1000;  // highest index: 1001 entries

struct AnalysisStacks {
  std::array<int, kAddressStackTop + 1> addressStack{};
  int addressTop = -1;
  std::array<Warning, kWarningStackTop + 1> warnings;
  int warningTop = -1;
};

}  // namespace mirva
