// The course of the debug mode through a run: the screen it prepares, the
// live debug state that the breakpoint and the debug keys change, and the
// texts around the analysis. What it shows of the state, the status display
// and the status dump, is left to the class built on it.
#pragma once

#include "mirva/analysis/debug_session.h"
#include "mirva/analysis/debug_state.h"

namespace mirva {

class DebugMode : public DebugSession {
 public:
  void Prepare(MirvaState& state) override;
  void Begin(MirvaState& state) override;
  bool Shown() const override { return IsShown(state_); }
  void AtBreakpoint(MirvaState& state) override;
  void AfterStep(MirvaState& state) override;
  void End(MirvaState& state, StepOutcome analysis) override;

  DebugState State() const { return state_; }
  // The live state set as the debug keys would set it.
  void Follow(DebugState state) { state_ = state; }

 protected:
  // After a cut analysis the listing leaves the read/write sections out; a
  // status saved then says so.
  bool ReadWriteLeftOut() const { return analysisCut_; }

 private:
  DebugState state_ = DebugState::Off;
  bool analysisCut_ = false;
};

}  // namespace mirva
