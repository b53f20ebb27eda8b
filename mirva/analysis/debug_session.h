// The debug mode as the run, the configuration reader and the tracer reach
// it. The debug mode is built on top of them: its library implements the
// session and the run hands it down, so that nothing below includes it.
#pragma once

#include "mirva/analysis/analysis_abort.h"

#include <string_view>

namespace mirva {

struct MirvaState;

// One session lives as long as the run. It holds the live debug state: it
// starts from the Debug setting with the analysis, follows the breakpoint
// and the debug keys, and ends with the analysis.
class DebugSession {
 public:
  virtual ~DebugSession() = default;

  // After the configuration is read: the offer of the status dump and the
  // split screen, as the settings want them.
  virtual void Prepare(MirvaState& state) = 0;
  // The analysis begins: the explanation of the keys; the live state starts.
  virtual void Begin(MirvaState& state) = 0;
  // Whether the steps of the analysis are shown now.
  virtual bool Shown() const = 0;
  // The analysis reached the breakpoint: every step is shown with a wait.
  virtual void AtBreakpoint(MirvaState& state) = 0;
  // After a shown step: the status display, then the debug keys.
  virtual void AfterStep(MirvaState& state) = 0;
  // The analysis is over, complete or cut short: the end message, the
  // status and the offer of the dump; the live state ends.
  virtual void End(MirvaState& state, StepOutcome analysis) = 0;

  // The status display in the lower half of the debug screen.
  virtual void ShowStatus(MirvaState& state) = 0;
  // Offers to save the whole state in the debug listing; `situation` says
  // when ("nach ..."), `wait` asks for the key wait with break after it.
  virtual void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) = 0;
};

}  // namespace mirva
