// The keyboard polls and waits of a run: the ESC break and the debug keys.
#include "common/host/program_end.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/run_keys.h"

#include <gtest/gtest.h>

namespace mirva {
namespace {

using common::CharKey;
using common::Key;

struct KeyRun {
  KeyRun() : console(common::VirtualConsole::Create()), state(*console) {}
  std::unique_ptr<common::VirtualConsole> console;
  MirvaState state;
};

int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const common::ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

TEST(BreakPoll, EscapeBreaksOtherKeysAreConsumed) {
  KeyRun run;
  BreakPoll(run.state);  // no key waiting
  run.console->QueueKeys({CharKey('x'), common::SpecialKey(common::kScanUp), CharKey(27)});
  BreakPoll(run.state);
  BreakPoll(run.state);
  EXPECT_EQ(run.console->Transcript(), "");
  run.console->Write("Adresse");
  EXPECT_EQ(ExitCodeOf([&] { BreakPoll(run.state); }), 0);
  EXPECT_EQ(run.console->Transcript(), "Adresse\n**BREAK**\n");
}

TEST(KeyWaitWithBreak, AnyKeyReturnsWithTheCursorHiddenAndEscapeBreaks) {
  KeyRun run;
  run.console->QueueKeys({CharKey(13)});
  KeyWaitWithBreak(run.state);
  EXPECT_FALSE(run.console->CursorVisible());
  EXPECT_EQ(ExitCodeOf([&] { KeyWaitWithBreak(run.state); }), 0);  // empty queue: ESC
  EXPECT_EQ(run.console->Transcript(), "\n**BREAK**\n");
}

TEST(DebugKeys, EscapeBackspaceAndSpaceChooseTheDebugStateOtherKeysChangeNothing) {
  struct Case {
    Key key;
    DebugState state;
  };
  constexpr DebugState kSilent = DebugState::Silent, kShown = DebugState::Shown;
  const std::vector<Case> cases = {{CharKey(27), kSilent}, {CharKey(8), kShown},
                                   {CharKey(32), DebugState::SingleStep}, {CharKey(13), kShown},
                                   {Key{127, 0, false, true}, kShown},
                                   {common::SpecialKey(common::kScanF1), kShown},
                                   {common::AltKey('a'), kShown}};
  for (const Case& c : cases) {
    KeyRun poll;
    poll.state.debugState = kShown;
    poll.console->QueueKeys({c.key});
    DebugKeyPoll(poll.state);
    EXPECT_EQ(poll.state.debugState, c.state) << int(c.key.ch);
    EXPECT_FALSE(poll.console->PollKey().has_value());  // consumed
  }
  KeyRun none;
  none.state.debugState = kShown;
  DebugKeyPoll(none.state);
  EXPECT_EQ(none.state.debugState, kShown);
}

TEST(SingleStepKeyWait, ReturnGoesOnInSingleStepAndTheEndOfInputRunsSilently) {
  KeyRun run;
  run.state.debugState = DebugState::SingleStep;
  run.console->QueueKeys({CharKey(13), common::AltKey('a'), CharKey(8)});
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, DebugState::SingleStep);
  SingleStepKeyWait(run.state);  // ALT+A: one step, as any other key
  EXPECT_EQ(run.state.debugState, DebugState::SingleStep);
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, DebugState::Shown);
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, DebugState::Silent);
  EXPECT_FALSE(run.console->CursorVisible());
}

}  // namespace
}  // namespace mirva
