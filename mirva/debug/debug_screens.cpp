// The debug mode's hooks and the end of the split screen.
#include "mirva/debug/debug_screens.h"

#include "mirva/analysis/mirva_state.h"
#include "mirva/debug/status_display.h"
#include "mirva/debug/status_dump.h"

namespace mirva {

DebugScreens::~DebugScreens() {
  if (splitConsole_ == nullptr) return;
  try {
    splitConsole_->SetResizeNotice(false);
    LeaveDebugScreen(*splitConsole_);
  } catch (...) {
    // The run is over; a console that cannot take this has nowhere to say so.
  }
}

void DebugScreens::ShowStatus(MirvaState& state) {
  // From the split on, the key waits hear of a change of the terminal's
  // size, and hold the screen while the terminal is too small for it.
  if (splitConsole_ == nullptr) state.console.SetResizeNotice(true);
  splitConsole_ = &state.console;
  ShowStatusDisplay(state, lists_);
}

void DebugScreens::OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) {
  mirva::OfferStatusDump(state, situation, wait, ReadWriteLeftOut());
}

}  // namespace mirva
