// The course of the debug mode: the breakpoint, the debug keys between the
// steps of a trace, and the texts before and after the analysis.
#include "mirva/debug/debug_mode.h"

#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// The debug mode with its displays noted instead of drawn.
struct NotingMode : DebugMode {
  void ShowStatus(MirvaState&) override { calls.push_back("status"); }
  void OfferStatusDump(MirvaState&, std::string_view situation, bool wait) override {
    calls.push_back(std::string(situation) + (wait ? " wait" : "") +
                    (ReadWriteLeftOut() ? " without read/write sections" : ""));
  }
  std::vector<std::string> calls;
};

void PutMnemonics(MirvaState& state) {
  state.opcodes.SetEntry(0x9d, "9d     NOP");
  state.opcodes.SetEntry(0x81, "81     RTS");
}

TEST(DebugMode, SingleStepWaitsForAKeyAfterEveryInstruction) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  PutMnemonics(state);
  NotingMode mode;
  mode.Follow(DebugState::SingleStep);
  // RETURN goes one instruction further, BACKSPACE runs on with display,
  // ESC runs on silently.
  fixture.console().QueueKeys({common::CharKey(common::kKeyReturn),
                               common::CharKey(common::kKeyBackspace),
                               common::CharKey(common::kKeyEscape)});
  fixture.Put(0x0100, {0x9d, 0x9d, 0x9d, 0x9d, 0x81});
  PushAddress(state, 0x0100, RecordingIn(mode.State()));
  TraceCode(state, TraceOptions{Recording{}, &mode});
  EXPECT_EQ(fixture.console().Transcript(),
            "Ich bringe die Adresse $100 auf den Stack.\n"
            "Ich hole die Adresse $100 vom Stack.\n"
            "0100 : 9d     NOP\n"
            "0101 : 9d     NOP\n"
            "0102 : 9d     NOP\n");
  EXPECT_EQ(mode.State(), DebugState::Silent);
  EXPECT_EQ(mode.calls, (std::vector<std::string>{"status", "status", "status"}));
  EXPECT_NE(fixture.Attributes(0x0104) & CODE, 0);
}

// The live state starts from the setting with the analysis, not with the
// reading of the configuration, and ends with the analysis.
TEST(DebugMode, TheLiveStateLastsFromTheBeginToTheEndOfTheAnalysis) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  state.settings.debug = Flag::SwitchedOn();
  NotingMode mode;
  mode.Prepare(state);
  EXPECT_EQ(mode.State(), DebugState::Off);
  mode.Begin(state);
  EXPECT_EQ(mode.State(), DebugState::SingleStep);
  EXPECT_TRUE(mode.Shown());
  mode.End(state, StepOutcome::Complete);
  EXPECT_EQ(mode.State(), DebugState::Off);
  EXPECT_EQ(mode.calls,
            (std::vector<std::string>{"nach dem Lesen der Konfigurationsdatei wait", "status",
                                      "status", "nach der Analyse des Programms wait"}));
}

TEST(DebugMode, AStatusSavedAfterACutAnalysisHasTheReadWriteSectionsLeftOut) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  state.settings.debug = Flag::SwitchedOn();
  NotingMode mode;
  mode.Begin(state);
  mode.End(state, StepOutcome::Cut);
  EXPECT_EQ(mode.calls, (std::vector<std::string>{
                            "status", "nach der Analyse des Programms wait without read/write sections"}));
}

TEST(DebugMode, WithoutDebugModeOrBreakpointNothingIsShown) {
  AnalysisFixture fixture;
  NotingMode mode;
  mode.Prepare(fixture.state());
  mode.Begin(fixture.state());
  EXPECT_FALSE(mode.Shown());
  mode.End(fixture.state(), StepOutcome::Complete);
  EXPECT_TRUE(mode.calls.empty());
  EXPECT_EQ(fixture.console().Transcript(), "");
}

}  // namespace
}  // namespace mirva
