// The keyboard polls and waits of a run: the ESC break.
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

}  // namespace
}  // namespace mirva
