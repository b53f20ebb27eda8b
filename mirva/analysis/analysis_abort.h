// The analysis abort: a full stack or an address outside the address space
// ends the analysis where it stands. The steps that an abort may cut short
// catch it and say so; everywhere else it ends the program.
#pragma once

namespace mirva {

struct AnalysisAbort {};

// What a step that an analysis abort may cut short did.
enum class StepOutcome { Complete, Cut };

// Runs the step; an analysis abort inside it cuts it short.
template <typename Step>
StepOutcome RunCuttable(Step&& step) {
  try {
    step();
  } catch (const AnalysisAbort&) {
    return StepOutcome::Cut;
  }
  return StepOutcome::Complete;
}

}  // namespace mirva
