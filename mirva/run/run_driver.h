// The run of MIRVA from the banner to the end-of-run message, and the
// operations it calls for its steps: RunMirva uses the real ones; the tests
// of the run's console dialogue put fakes in their place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace common {
class Console;
}

namespace mirva {

class DebugSession;
struct ListingOptions;
struct MirvaState;

// Runs MIRVA with the command tail (CP437); returns the exit code.
int RunMirva(MirvaState& state, std::string_view commandTail);
// The same on a state of its own.
int RunMirva(common::Console& console, std::string_view commandTail);

// The operations a run calls for its steps.
struct RunSteps {
  std::function<void(MirvaState&, const std::string& configPath, const std::string& programFileName)>
      readConfiguration;
  std::function<void(MirvaState&)> traceCode;
  std::function<void(MirvaState&)> checkOverlaps;
  std::function<void(MirvaState&)> sortAndCopy;
  std::function<void(MirvaState&, const ListingOptions&)> generateListing;

  // The operations of the program; the configuration reader and the tracer
  // reach the debug mode through `debug`.
  static RunSteps Real(DebugSession& debug);
};

// RunMirva with the steps and the debug session given.
int RunMirvaWith(MirvaState& state, std::string_view commandTail, const RunSteps& steps,
                 DebugSession& debug);

}  // namespace mirva
