// A whole MIRVA run in the fuzz targets: on the virtual console, with the
// real steps guarded so that a failure the program does not expect (an
// exception of the standard library escaping a step, an internal error)
// stops the fuzzer as a finding, while the program's own ends (an exit code,
// the analysis abort, the report of a host failure) are ordinary outcomes.
#pragma once

#include "common/console/console.h"
#include "common/host/program_end.h"
#include "fuzz/fuzz_support.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/debug/debug_screens.h"
#include "mirva/run/run_driver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// A finding with the end of what the run wrote on the console.
[[noreturn]] inline void Finding(std::string_view what, const common::VirtualConsole& console) {
  const std::string transcript = console.Transcript();
  const std::size_t tail = transcript.size() > 4000 ? transcript.size() - 4000 : 0;
  Finding(what, "--- console ---\n" + transcript.substr(tail) + "\n--- end ---");
}

// Wraps a step: an exception of the standard library is a finding.
template <typename... Args>
std::function<void(Args...)> Guarded(std::function<void(Args...)> step,
                                     const common::VirtualConsole& console) {
  return [step, &console](Args... args) {
    try {
      step(args...);
    } catch (const std::exception& error) {
      Finding(std::string("exception escaped a step: ") + error.what(), console);
    }
  };
}

// The program's own check of its tables found them broken: its report
// stands on the console. The report is told by its text, which a file name
// in a message can show as well; when the input holds that text (in any
// letter case), the console proves nothing.
inline void CheckNoInternalError(const common::VirtualConsole& console, std::string_view input) {
  const std::string_view mark = "INTERNAL ERROR";
  const std::string transcript = console.Transcript();
  if (transcript.find(mark) == std::string::npos) return;
  std::string upper(input);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  if (upper.find("INTERNAL") != std::string::npos) return;
  Finding("the run reported an internal error", console);
}

// Runs MIRVA with the command tail; returns the exit code. `input` is what
// the run may echo (see CheckNoInternalError).
inline int RunMirvaInProcess(common::VirtualConsole& console, std::string_view commandTail,
                             std::string_view input) {
  mirva::MirvaState state(console);
  mirva::DebugScreens debug;
  const mirva::RunSteps real = mirva::RunSteps::Real(debug);
  const mirva::RunSteps steps{
      Guarded(real.readConfiguration, console), Guarded(real.traceCode, console),
      Guarded(real.checkOverlaps, console),     Guarded(real.sortAndCopy, console),
      Guarded(real.generateListing, console),
  };
  int exitCode = 0;
  try {
    exitCode = mirva::RunMirvaWith(state, commandTail, steps, debug);
  } catch (const common::ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  CheckNoInternalError(console, input);
  return exitCode;
}

}  // namespace fuzz
