// The debug session of a run: the debug mode with the status display in the
// lower half of the screen and the offer of the status dump.
#pragma once

#include "common/console/console.h"
#include "mirva/debug/debug_mode.h"
#include "mirva/debug/status_lists.h"

#include <string_view>

namespace mirva {

struct MirvaState;

// Lives as long as the run. From the first status display on the screen is
// split; when the run ends, by any path, the whole screen scrolls again and
// the cursor stands below the status area, so that what follows the
// program overwrites none of it.
class DebugScreens : public DebugMode {
 public:
  DebugScreens() = default;
  ~DebugScreens() override;
  DebugScreens(const DebugScreens&) = delete;
  DebugScreens& operator=(const DebugScreens&) = delete;

  void ShowStatus(MirvaState& state) override;
  void OfferStatusDump(MirvaState& state, std::string_view situation, bool wait) override;

 private:
  common::Console* splitConsole_ = nullptr;  // the console whose screen is split
  AttributeLists lists_;                     // as the last status display showed them
};

}  // namespace mirva
