// The debug mode's screens.
#include "mirva/debug/debug_screens.h"

namespace mirva {

void DebugScreens::ShowStatus(MirvaState&) {}

void DebugScreens::OfferStatusDump(MirvaState&, std::string_view, bool) {}

}  // namespace mirva
