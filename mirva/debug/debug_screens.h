// The debug mode's screens as the analysis and the configuration reader
// reach them: the status display and the offer of the status dump.
#pragma once

#include <string_view>

#include "mirva/analysis/debug_hooks.h"
#include "mirva/analysis/mirva_state.h"

namespace mirva {

// The screens are not built yet: the analysis runs without them.
class DebugScreens final : public DebugHooks {
 public:
  void ShowStatus(MirvaState& state) override;
  void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) override;
};

}  // namespace mirva
