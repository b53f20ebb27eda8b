// The analysis abort: a full stack or an address outside the address space
// ends the analysis where it stands. The steps that an abort may cut short
// catch it and say so; everywhere else it ends the program.
#pragma once

#include <string>
#include <utility>

namespace mirva {

// It carries its cause as the console showed it, for the head of the
// listing.
struct AnalysisAbort {
  std::string message;      // the message, before the console broke it into rows
  std::string instruction;  // the instruction line it names
};

// What a step that an analysis abort may cut short did.
enum class StepOutcome { Complete, Cut };

// Runs the step; an analysis abort inside it cuts it short and leaves its
// cause in `cause`.
template <typename Step>
StepOutcome RunCuttable(Step&& step, AnalysisAbort& cause) {
  try {
    step();
  } catch (AnalysisAbort& abort) {
    cause = std::move(abort);
    return StepOutcome::Cut;
  }
  return StepOutcome::Complete;
}

}  // namespace mirva
