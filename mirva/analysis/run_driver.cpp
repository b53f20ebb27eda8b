// Placeholder run until the run driver is built.
#include "mirva/analysis/run_driver.h"

namespace mirva {
int RunMirva(MirvaState&, std::string_view) { return 0; }
}  // namespace mirva
