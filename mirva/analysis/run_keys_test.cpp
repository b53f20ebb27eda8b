// The keyboard polls and waits of a run: the ESC break and the debug keys.
#include <gtest/gtest.h>

#include "common/host/program_end.h"
#include "mirva/analysis/run_keys.h"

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
    int state;
  };
  const std::vector<Case> cases = {{CharKey(27), 1}, {CharKey(8), 2}, {CharKey(32), 3},
                                   {CharKey(13), 2}, {Key{127, 0, false, true}, 2},
                                   {common::SpecialKey(common::kScanF1), 2}};
  for (const Case& c : cases) {
    KeyRun poll;
    poll.state.debugState = 2;
    poll.console->QueueKeys({c.key});
    DebugKeyPoll(poll.state);
    EXPECT_EQ(poll.state.debugState, c.state) << int(c.key.ch);
    EXPECT_FALSE(poll.console->PollKey().has_value());  // consumed
  }
  KeyRun none;
  none.state.debugState = 2;
  DebugKeyPoll(none.state);
  EXPECT_EQ(none.state.debugState, 2);
}

TEST(SingleStepKeyWait, ReturnGoesOnInSingleStepAndTheEndOfInputRunsSilently) {
  KeyRun run;
  run.state.debugState = 3;
  run.console->QueueKeys({CharKey(13), CharKey(8)});
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, 3);
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, 2);
  SingleStepKeyWait(run.state);
  EXPECT_EQ(run.state.debugState, 1);
  EXPECT_FALSE(run.console->CursorVisible());
}

}  // namespace
}  // namespace mirva
