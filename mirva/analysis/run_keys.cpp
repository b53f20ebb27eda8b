// The keyboard polls and waits of a run.
#include "mirva/analysis/run_keys.h"

#include "common/console/small_terminal.h"
#include "common/host/program_end.h"
#include "mirva/analysis/debug_state.h"

namespace mirva {
namespace {

bool IsEscape(const common::Key& key) { return key.ch == common::kKeyEscape; }

[[noreturn]] void Break(common::Console& console) {
  console.LineEnd();
  console.WriteLine("**BREAK**");
  throw common::ProgramEnd{common::kExitNormal};
}

bool IsResize(const common::Key& key) { return key == common::SpecialKey(common::kScanResize); }

// The terminal of the split debug screen changed its size (only then is the
// change announced): below 80 x 50 it shows one line until it is large
// enough, then the screen as it was. ESC pressed meanwhile is the key.
std::optional<common::Key> HoldDebugScreen(common::Console& console) {
  return common::HoldWhileTooSmall(console, kDebugScreenRows, kDebugScreenColumns,
                                   "Das Terminal ist kleiner als 80 x 50 Zeichen.");
}

}  // namespace

std::optional<common::Key> PollRunKey(common::Console& console) {
  const std::optional<common::Key> key = console.PollKey();
  if (key && IsResize(*key)) return HoldDebugScreen(console);
  return key;
}

common::Key WaitKeyWithCursor(common::Console& console) {
  while (true) {
    console.ShowCursor(true);
    const common::Key key = console.WaitKey();
    console.ShowCursor(false);
    if (!IsResize(key)) return key;
    if (const std::optional<common::Key> escape = HoldDebugScreen(console)) return *escape;
  }
}

common::Key WaitAnswerKey(common::Console& console) {
  while (true) {
    const common::Key key = WaitKeyWithCursor(console);
    if (!common::IsAltKey(key)) return key;
  }
}

void BreakPoll(common::Console& console) {
  const auto key = PollRunKey(console);
  if (key && IsEscape(*key)) Break(console);
}

void KeyWaitWithBreak(common::Console& console) {
  if (IsEscape(WaitKeyWithCursor(console))) Break(console);
}

}  // namespace mirva
