// The debug keys.
#include "mirva/debug/debug_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirva {
namespace {

using common::CharKey;
using common::Key;

TEST(DebugKeys, EscapeBackspaceAndSpaceChooseTheDebugStateOtherKeysChangeNothing) {
  struct Case {
    Key key;
    DebugState state;
  };
  constexpr DebugState kSilent = DebugState::Silent, kShown = DebugState::Shown;
  // 27, 8 and 32 are ESC, BACKSPACE and SPACE. The other keys, RETURN, F1 and ALT+A among them,
  // must leave the state the poll was given.
  const std::vector<Case> cases = {{CharKey(27), kSilent}, {CharKey(8), kShown},
                                   {CharKey(32), DebugState::SingleStep}, {CharKey(13), kShown},
                                   {Key{127, 0, false, true}, kShown},
                                   {common::SpecialKey(common::kScanF1), kShown},
                                   {common::AltKey('a'), kShown}};
  for (const Case& c : cases) {
    auto console = common::VirtualConsole::Create();
    console->QueueKeys({c.key});
    EXPECT_EQ(PollDebugKey(*console, kShown), c.state) << int(c.key.ch);
    EXPECT_FALSE(console->PollKey().has_value());  // consumed
  }
  // With no key queued the poll has to return at once with the state unchanged.
  auto none = common::VirtualConsole::Create();
  EXPECT_EQ(PollDebugKey(*none, kShown), kShown);
}

TEST(WaitDebugKey, ReturnGoesOnInSingleStepAndTheEndOfInputRunsSilently) {
  auto console = common::VirtualConsole::Create();
  // Three keys for four waits: the last wait meets the end of the input and must give Silent, or a
  // run without further input would stay in the single step.
  console->QueueKeys({CharKey(13), common::AltKey('a'), CharKey(8)});
  DebugState state = DebugState::SingleStep;
  state = WaitDebugKey(*console, state);
  EXPECT_EQ(state, DebugState::SingleStep);
  state = WaitDebugKey(*console, state);  // ALT+A: one step, as any other key
  EXPECT_EQ(state, DebugState::SingleStep);
  state = WaitDebugKey(*console, state);
  EXPECT_EQ(state, DebugState::Shown);
  state = WaitDebugKey(*console, state);
  EXPECT_EQ(state, DebugState::Silent);
  // The cursor is shown only for the wait, so it must be hidden again afterwards.
  EXPECT_FALSE(console->CursorVisible());
}

}  // namespace
}  // namespace mirva
