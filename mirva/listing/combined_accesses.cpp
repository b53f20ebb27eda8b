// The read/write sections combined along the call graph.
#include "mirva/listing/combined_accesses.h"

#include "common/instruction/instruction_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/tracer.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace mirva {
namespace {

int InstructionLength(const MirvaState& state, int address) {
  const auto index = static_cast<std::size_t>(address);
  const int op = index < state.image.bytes.size() ? state.image.bytes[index] : 0;
  return common::FactsOf(op).length;
}

// The bits of both masks, read and written, joined in one operation.
BitUse BothMasks(BitUse a, BitUse b) {
  using Masks = std::uint16_t;
  static_assert(sizeof(BitUse) == sizeof(Masks));
  return std::bit_cast<BitUse>(static_cast<Masks>(std::bit_cast<Masks>(a) | std::bit_cast<Masks>(b)));
}

void AddRegisters(RegisterUse& to, const RegisterUse& from) {
  to.readsA |= from.readsA;
  to.writesA |= from.writesA;
  to.readsX |= from.readsX;
  to.writesX |= from.writesX;
}

}  // namespace

bool CombinedAccesses::Of(Retracer& retracer, int entry, ReachedAccesses& reached) {
  const int component = ComponentOf(retracer, entry);
  if (component < 0) return false;
  reached = AccessesOf(component);
  return true;
}

int CombinedAccesses::ComponentOf(Retracer& retracer, int entry) {
  Solve(retracer, entry);
  const int id = routines_[static_cast<std::size_t>(routineAt_.at(entry))].component;
  return components_[static_cast<std::size_t>(id)].irregular ? -1 : id;
}

bool CombinedAccesses::Shared(int component) const {
  return components_[static_cast<std::size_t>(component)].routines > 1;
}

const ReachedAccesses& CombinedAccesses::AccessesOf(int id) const {
  return components_[static_cast<std::size_t>(id)].reached;
}

int CombinedAccesses::RoutineAt(Retracer& retracer, int address) {
  const auto [at, added] = routineAt_.try_emplace(address, static_cast<int>(routines_.size()));
  if (added) {
    Routine routine;
    TraceOwnCode(retracer, routine, address);
    routines_.push_back(std::move(routine));
  }
  return at->second;
}

void CombinedAccesses::TraceOwnCode(Retracer& retracer, Routine& routine, int address) {
  // The scratch of the last routine's trace, emptied: its sets keep their
  // room.
  OwnCode& own = own_;
  own.calls.clear();
  own.starts.Clear();
  own.irregular = false;
  TraceFromEntry(retracer, address, &own);
  const MirvaState& state = retracer.state;
  ReachedAccesses& reached = ownReached_;
  AccessesOfTrace(retracer, reached);
  routine.firstMark = routineMarks_.size();
  routine.marks = reached.marks.size();
  routineMarks_.insert(routineMarks_.end(), reached.marks.begin(), reached.marks.end());
  routine.registers = reached.registers;
  routine.irregular = own.irregular;
  std::vector<int>& targets = ownTargets_;
  targets.clear();
  // A target that starts one of the routine's instructions is checked as a
  // start already; only the others are looked at.
  retracer.marks.flow.ForEachBlock([&](int first, std::uint64_t members) {
    for (std::uint64_t bits = members & ~own.starts.BlockAt(first); bits != 0; bits &= bits - 1) {
      const int marked = first + std::countr_zero(bits);
      if (state.attributes[static_cast<std::size_t>(marked)] & (kCallKindMask | kJumpKindMask)) {
        targets.push_back(marked);
      }
    }
  });
  NoteInstructions(retracer, own, routine, targets);
  routine.firstCall = routineCalls_.size();
  for (const int call : own.calls) {
    const auto calls = routineCalls_.begin() + static_cast<std::ptrdiff_t>(routine.firstCall);
    if (std::find(calls, routineCalls_.end(), call) == routineCalls_.end()) {
      routineCalls_.push_back(call);
    }
  }
  routine.calls = routineCalls_.size() - routine.firstCall;
}

// A plain trace stops where it meets code it has marked. It follows every
// path to its end only where no instruction of the ones it can reach begins
// inside another and no flow target lies inside one; with the instructions
// and targets of every own trace so far, a routine whose own code meets one
// of them inside an instruction, or puts one inside another, is irregular.
// So is, in every closure that holds both, the later of the two.
void CombinedAccesses::NoteInstructions(const Retracer& retracer, const OwnCode& own,
                                        Routine& routine, const std::vector<int>& targets) {
  const MirvaState& state = retracer.state;
  // The other bytes of the routine's own instructions, a block at a time:
  // those that lie beyond the block of their instruction's start go into the
  // next one.
  AddressSet& ownInteriors = ownInteriors_;
  ownInteriors.Clear();
  constexpr int kBlock = AddressSet::kBlock;
  int next = 0;
  std::uint64_t carried = 0;
  own.starts.ForEachBlock([&](int first, std::uint64_t starts) {
    std::uint64_t interiors = 0;
    if (first == next) {
      interiors = carried;
    } else {
      ownInteriors.AddBlock(next, carried);
    }
    carried = 0;
    for (std::uint64_t bits = starts; bits != 0; bits &= bits - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(bits));
      // Bits 1 .. length - 1: the bytes after the first.
      const std::uint64_t others =
          (std::uint64_t{1} << InstructionLength(state, first + static_cast<int>(at))) - 2;
      interiors |= others << at;
      carried |= (others >> 1) >> (kBlock - 1 - at);
    }
    ownInteriors.AddBlock(first, interiors);
    next = first + kBlock;
  });
  ownInteriors.AddBlock(next, carried);
  bool irregular = routine.irregular || own.starts.Intersects(interiors_) ||
                   ownInteriors.Intersects(starts_) || ownInteriors.Intersects(own.starts) ||
                   ownInteriors.Intersects(targets_);
  starts_.AddAll(own.starts);
  interiors_.AddAll(ownInteriors);
  for (const int target : targets) {
    if (interiors_.Contains(target)) irregular = true;
    targets_.Add(target);
  }
  routine.irregular = irregular;
}

// The components of the call graph from the root, by Tarjan's search
// without recursion; each component is combined once all it calls is.
void CombinedAccesses::Solve(Retracer& retracer, int root) {
  const int first = RoutineAt(retracer, root);
  if (routines_[static_cast<std::size_t>(first)].component >= 0) return;
  struct Frame {
    int routine;
    std::size_t next;
  };
  std::vector<Frame> frames;
  std::vector<int> open;
  const auto enter = [&](int r) {
    Routine& routine = routines_[static_cast<std::size_t>(r)];
    routine.index = routine.low = visited_++;
    routine.onStack = true;
    open.push_back(r);
    frames.push_back(Frame{r, 0});
  };
  enter(first);
  while (!frames.empty()) {
    const int r = frames.back().routine;
    const std::size_t next = frames.back().next;
    if (next < routines_[static_cast<std::size_t>(r)].calls) {
      ++frames.back().next;
      const int call = CallsOf(routines_[static_cast<std::size_t>(r)])[next];
      const int callee = RoutineAt(retracer, call);
      const Routine& called = routines_[static_cast<std::size_t>(callee)];
      if (called.index < 0) {
        enter(callee);
      } else if (called.onStack) {
        Routine& routine = routines_[static_cast<std::size_t>(r)];
        routine.low = std::min(routine.low, called.index);
      }
      continue;
    }
    frames.pop_back();
    const Routine& done = routines_[static_cast<std::size_t>(r)];
    if (!frames.empty()) {
      Routine& caller = routines_[static_cast<std::size_t>(frames.back().routine)];
      caller.low = std::min(caller.low, done.low);
    }
    if (done.low == done.index) {
      std::vector<int>& members = members_;
      members.clear();
      int member = -1;
      do {
        member = open.back();
        open.pop_back();
        routines_[static_cast<std::size_t>(member)].onStack = false;
        members.push_back(member);
      } while (member != r);
      Combine(members);
    }
  }
}

// The component of the members: their own accesses and registers
// and those of every component they call, which are complete already.
void CombinedAccesses::Combine(const std::vector<int>& members) {
  const int id = static_cast<int>(components_.size());
  mergedInto_.push_back(-1);
  Component component;
  std::vector<const Component*>& callees = callees_;
  callees.clear();
  for (const int m : members) {
    Routine& routine = routines_[static_cast<std::size_t>(m)];
    routine.component = id;
    component.irregular |= routine.irregular;
    ++component.routines;
  }
  for (const int m : members) {
    for (const int call : CallsOf(routines_[static_cast<std::size_t>(m)])) {
      const int c = routines_[static_cast<std::size_t>(routineAt_.at(call))].component;
      if (c == id || mergedInto_[static_cast<std::size_t>(c)] == id) continue;
      mergedInto_[static_cast<std::size_t>(c)] = id;
      const Component& callee = components_[static_cast<std::size_t>(c)];
      component.irregular |= callee.irregular;
      callees.push_back(&callee);
    }
  }
  if (!component.irregular) {
    // The lists of the members and of the callees, merged one by one into
    // the two scratch lists in turn, which keep their room; the list merged
    // so far is the first list itself until a second one comes. The
    // component keeps a copy of just its size.
    const AccessMark* merged = nullptr;
    const AccessMark* mergedEnd = nullptr;
    Marks* into = &merging_;
    Marks* spare = &merged_;
    auto merge = [&](std::span<const AccessMark> more) {
      if (more.empty()) return;
      if (merged == mergedEnd) {
        merged = more.data();
        mergedEnd = merged + more.size();
        return;
      }
      // Into room for both lists, through pointers; the marks of either list
      // below the next one of the other are copied a run at a time.
      const auto room = static_cast<std::size_t>(mergedEnd - merged) + more.size();
      if (into->size() < room) into->resize(room);
      AccessMark* out = into->data();
      const AccessMark* a = merged;
      const AccessMark* const aEnd = mergedEnd;
      const AccessMark* b = more.data();
      const AccessMark* const bEnd = b + more.size();
      while (a != aEnd && b != bEnd) {
        while (a != aEnd && a->address < b->address) *out++ = *a++;
        if (a == aEnd) break;
        while (b != bEnd && b->address < a->address) *out++ = *b++;
        while (a != aEnd && b != bEnd && a->address == b->address) {
          *out++ = AccessMark{a->address, static_cast<std::uint16_t>(a->bits | b->bits),
                              BothMasks(a->use, b->use)};
          ++a;
          ++b;
        }
      }
      out = std::copy(a, aEnd, out);
      out = std::copy(b, bEnd, out);
      merged = into->data();
      mergedEnd = out;
      std::swap(into, spare);
    };
    for (const int m : members) {
      const Routine& routine = routines_[static_cast<std::size_t>(m)];
      merge(OwnMarksOf(routine));
      AddRegisters(component.reached.registers, routine.registers);
    }
    for (const Component* callee : callees) {
      merge(callee->reached.marks);
      AddRegisters(component.reached.registers, callee->reached.registers);
    }
    component.reached.marks.assign(merged, mergedEnd);
  }
  components_.push_back(std::move(component));
}

}  // namespace mirva
