// MIRVA: the batch disassembler for 6805 machine code.
#include "common/console/console.h"
#include "common/host/command_tail.h"
#include "common/host/program_end.h"
#include "common/host/signal_cleanup.h"
#include "common/host/standard_descriptors.h"
#include "mirva/run/run_driver.h"

namespace {

int Run(int argc, char** argv) {
  auto console = common::Console::CreateForHost();
  try {
    return mirva::RunMirva(*console, common::CommandTail(argc, argv));
  } catch (const common::ProgramEnd& end) {
    return end.exitCode;
  } catch (...) {
    return common::kExitFailure;  // the run reports its failures itself; this only keeps the unwinding
  }
}

}  // namespace

int main(int argc, char** argv) {
  common::OpenStandardDescriptors();
  // The console is gone and the terminal restored before a deferred signal ends the program.
  return common::EndWithDeferredSignal(Run(argc, argv));
}
