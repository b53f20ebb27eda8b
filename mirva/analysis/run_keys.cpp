// The keyboard polls and waits of a run.
#include "mirva/analysis/run_keys.h"

#include "common/host/program_end.h"
#include "mirva/analysis/mirva_state.h"

namespace mirva {
namespace {

bool IsEscape(const common::Key& key) { return key.ch == common::kKeyEscape; }

[[noreturn]] void Break(MirvaState& state) {
  state.console.LineEnd();
  state.console.WriteLine("**BREAK**");
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace

common::Key WaitKeyWithCursor(common::Console& console) {
  console.ShowCursor(true);
  const common::Key key = console.WaitKey();
  console.ShowCursor(false);
  return key;
}

common::Key WaitAnswerKey(common::Console& console) {
  while (true) {
    const common::Key key = WaitKeyWithCursor(console);
    if (!common::IsAltKey(key)) return key;
  }
}

void BreakPoll(MirvaState& state) {
  const auto key = state.console.PollKey();
  if (key && IsEscape(*key)) Break(state);
}

void KeyWaitWithBreak(MirvaState& state) {
  if (IsEscape(WaitKeyWithCursor(state.console))) Break(state);
}

}  // namespace mirva
