// What the analysis and the configuration reader ask of the debug mode. The
// debug mode is built on top of them: its library implements these hooks and
// the run hands them down, so that nothing below includes it.
#pragma once

#include <string_view>

namespace mirva {

struct MirvaState;

class DebugHooks {
 public:
  virtual ~DebugHooks() = default;

  // The status display in the lower half of the debug screen.
  virtual void ShowStatus(MirvaState& state) = 0;

  // Offers to save the whole state in the debug listing; `situation` says
  // when ("nach ..."), `wait` asks for the key wait with break after it.
  virtual void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) = 0;
};

}  // namespace mirva
