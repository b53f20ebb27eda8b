// The code-flow tracer: follows the 6805 control flow from the address stack.
#pragma once

#include "mirva/analysis/address_set.h"
#include "mirva/analysis/debug_session.h"
#include "mirva/analysis/recording.h"

#include <vector>

namespace mirva {

struct MirvaState;

// What a trace of one routine's own code notes, for the read/write sections
// that are combined along the call graph: calls are noted here instead of
// followed, and so is every instruction traced. Where the trace cannot stand
// for its part of a plain trace from an entry alone (an operand or a target
// outside the address space, code running past MaxAddr, a full address
// stack), it says so instead of reporting it.
struct OwnCode {
  std::vector<int> calls;  // the call targets, as met
  AddressSet starts;       // the first bytes of the instructions traced
  bool irregular = false;
};

// What a trace keeps and shows.
struct TraceOptions {
  // What the marking, stack and warning operations keep. Whether they echo
  // is the trace's own choice: in the shown debug states when it has the
  // debug mode.
  Recording recording;
  // The debug mode: the trace follows the debug state (the instruction and
  // stack lines, the status display, the debug keys, the breakpoint). Without
  // it the trace shows nothing and never stops.
  DebugSession* debug = nullptr;
  // When given, the trace follows one routine's own code (above).
  OwnCode* ownCode = nullptr;
};

// The 16-bit operand of an extended or indexed instruction: an address
// $0000..$FFFF, of which only 0..MaxAddr lie in the address space.
int MakeWord(int hi, int lo);
int BranchTarget(int displacement, int base);
void TraceCode(MirvaState& state, const TraceOptions& options);

}  // namespace mirva
