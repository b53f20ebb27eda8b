// The code-flow tracer: follows the 6805 control flow from the address stack.
#pragma once

#include "mirva/analysis/debug_hooks.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/recording.h"

namespace mirva {

// What a trace keeps and shows.
struct TraceOptions {
  // What the marking, stack and warning operations keep. Whether they echo
  // is the trace's own choice: in the shown debug states when it has the
  // debug mode.
  Recording recording;
  // The debug mode: the trace follows the debug state (the instruction and
  // stack lines, the status display, the debug keys, the breakpoint). Without
  // it the trace shows nothing and never stops.
  DebugHooks* debug = nullptr;
};

// The 16-bit operand of an extended or indexed instruction: an address
// $0000..$FFFF, of which only 0..MaxAddr lie in the address space.
int MakeWord(int hi, int lo);
int BranchTarget(int displacement, int base);
void TraceCode(MirvaState& state, const TraceOptions& options);

}  // namespace mirva
