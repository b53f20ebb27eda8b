// The code-flow tracer: follows the 6805 control flow from the address stack.
#pragma once

#include "mirva/analysis/debug_hooks.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/recording.h"

namespace mirva {

// What a trace keeps and shows.
struct TraceOptions {
  bool warnings = true;    // stores its warnings
  bool references = true;  // stores cross references
  // The debug mode: the trace follows the debug state (the instruction and
  // stack lines, the status display, the debug keys, the breakpoint). Without
  // it the trace shows nothing and never stops.
  DebugHooks* debug = nullptr;
  // Collects the addresses that the trace marks.
  MarkedAddresses* marked = nullptr;
  AddressSet* stacked = nullptr;  // the entries of the address stack (Recording::stacked)
};

// The 16-bit operand of an extended or indexed instruction: an address
// $0000..$FFFF, of which only 0..MaxAddr lie in the address space.
int MakeWord(int hi, int lo);
int BranchTarget(int displacement, int base);
void TraceCode(MirvaState& state, const TraceOptions& options);

}  // namespace mirva
