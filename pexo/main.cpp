// PEXO: the interactive viewer for 6805 machine code.
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "common/host/signal_cleanup.h"
#include "common/host/standard_descriptors.h"
#include "pexo/viewer/command_line.h"
#include "pexo/viewer/startup.h"

#include <unistd.h>

namespace {

int Run(int argc, char** argv) {
  auto console = common::Console::CreateForHost();
  pexo::PexoState state(*console);
  try {
    pexo::RunPexo(state, pexo::PexoCommandTail(argc, argv), isatty(STDIN_FILENO) == 1);
  } catch (const common::ProgramEnd& end) {
    return end.exitCode;
  } catch (...) {
    // The run reports its failures itself; this only keeps the unwinding.
    return common::kExitFailure;
  }
  return common::kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  common::OpenStandardDescriptors();
  // The console is gone and the terminal restored before a deferred signal ends the program.
  return common::EndWithDeferredSignal(Run(argc, argv));
}
