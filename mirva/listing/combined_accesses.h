// The read/write sections combined along the call graph: the own code of
// each routine is traced once, and a routine reaches what its own code and
// every routine it calls reach. The routines of a strongly connected
// component of the call graph (recursion) reach the same; the components
// are taken together callees first, so that the work grows with the program
// and the lists, not with the sum of the call closures.
//
// The combination gives what a plain trace from the entry alone leaves on
// the live maps wherever that trace follows every path to its end. Where it
// might not (instructions that overlap, a flow target inside another
// instruction, an operand or a target outside the address space, code
// running past MaxAddr), the entry is left to the plain trace.
#pragma once

#include "mirva/analysis/address_set.h"
#include "mirva/analysis/tracer.h"
#include "mirva/listing/retrace.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace mirva {

class CombinedAccesses {
 public:
  // The component whose accesses are what the entry reaches, or -1 where
  // only a plain trace from the entry gives them exactly. Traces the own code
  // of the routines it reaches that were not traced yet, on the retracer's
  // live maps.
  int ComponentOf(Retracer& retracer, int entry);
  // Whether more than one routine belongs to the component (and so reaches
  // the same).
  bool Shared(int component) const;
  // The component's accesses.
  const ReachedAccesses& AccessesOf(int component) const;

  // What the entry reaches, into `reached`; false where only a plain trace
  // from the entry gives it exactly.
  bool Of(Retracer& retracer, int entry, ReachedAccesses& reached);

 private:
  // What a routine's own code and what a component reach: the marks by
  // address, lowest first, which combine by merging.
  using Marks = std::vector<AccessMark>;
  // A routine's call targets, each once, and its own marks lie in the
  // stores of all routines', one run after the other.
  struct Routine {
    std::size_t firstCall = 0;
    std::size_t calls = 0;
    std::size_t firstMark = 0;
    std::size_t marks = 0;
    RegisterUse registers;
    bool irregular = false;
    // The search for components.
    int index = -1;
    int low = 0;
    bool onStack = false;
    int component = -1;
  };
  struct Component {
    ReachedAccesses reached;
    int routines = 0;
    bool irregular = false;
  };

  std::span<const int> CallsOf(const Routine& routine) const {
    return {routineCalls_.data() + routine.firstCall, routine.calls};
  }
  std::span<const AccessMark> OwnMarksOf(const Routine& routine) const {
    return {routineMarks_.data() + routine.firstMark, routine.marks};
  }
  int RoutineAt(Retracer& retracer, int address);
  void TraceOwnCode(Retracer& retracer, Routine& routine, int address);
  void NoteInstructions(const Retracer& retracer, const OwnCode& own, Routine& routine,
                        const std::vector<int>& targets);
  void Solve(Retracer& retracer, int root);
  void Combine(const std::vector<int>& members);

  std::unordered_map<int, int> routineAt_;  // the routines traced, by entry address
  std::vector<Routine> routines_;
  std::vector<int> routineCalls_;
  Marks routineMarks_;
  std::vector<Component> components_;
  int visited_ = 0;
  // Of every own trace so far: the first bytes of its instructions, the
  // other bytes of them, and the flow targets.
  AddressSet starts_;
  AddressSet interiors_;
  AddressSet targets_;
  // Scratch of TraceOwnCode: what one routine's trace notes, what it
  // reaches and its flow targets; of NoteInstructions: the other bytes of
  // its instructions.
  OwnCode own_;
  ReachedAccesses ownReached_;
  std::vector<int> ownTargets_;
  AddressSet ownInteriors_;
  // Scratch of Solve: the members of a component; of Combine: the
  // components it calls, those merged in, and two lists that the merges
  // write into in turn.
  std::vector<int> members_;
  std::vector<const Component*> callees_;
  std::vector<int> mergedInto_;
  Marks merging_;
  Marks merged_;
};

}  // namespace mirva
