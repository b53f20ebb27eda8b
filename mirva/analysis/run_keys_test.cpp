// The keyboard polls and waits of a run: the ESC break.
#include "common/host/program_end.h"
#include "mirva/analysis/run_keys.h"

#include <gtest/gtest.h>

namespace mirva {
namespace {

using common::CharKey;
using common::Key;

struct KeyRun {
  KeyRun() : console(common::VirtualConsole::Create()) {}
  std::unique_ptr<common::VirtualConsole> console;
};

// Gives the exit code a ProgramEnd carries, or -1 when the action returns, since 0 is the code of
// a break.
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
  BreakPoll(*run.console);  // no key waiting
  // Each poll takes one key: x and the up key go in the next two calls, ESC is left for the third.
  run.console->QueueKeys({CharKey('x'), common::SpecialKey(common::kScanUp), CharKey(27)});
  BreakPoll(*run.console);
  BreakPoll(*run.console);
  EXPECT_EQ(run.console->Transcript(), "");
  // Leaves a line open, to show that the break ends it before its own text.
  run.console->Write("Adresse");
  EXPECT_EQ(ExitCodeOf([&] { BreakPoll(*run.console); }), 0);
  EXPECT_EQ(run.console->Transcript(), "Adresse\n**BREAK**\n");
}

TEST(KeyWaitWithBreak, AnyKeyReturnsWithTheCursorHiddenAndEscapeBreaks) {
  KeyRun run;
  run.console->QueueKeys({CharKey(13)});
  KeyWaitWithBreak(*run.console);
  EXPECT_FALSE(run.console->CursorVisible());
  EXPECT_EQ(ExitCodeOf([&] { KeyWaitWithBreak(*run.console); }), 0);  // empty queue: ESC
  // The line end comes even with nothing written before it, hence the leading line break.
  EXPECT_EQ(run.console->Transcript(), "\n**BREAK**\n");
}

}  // namespace
}  // namespace mirva
