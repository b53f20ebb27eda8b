// The code-flow tracer: decodes the instructions reachable from the address
// stack, marks what they are and what they touch, and follows their flow.
#include "mirva/analysis/tracer.h"

#include "common/instruction/formatter.h"
#include "common/instruction/instruction_set.h"
#include "mirva/analysis/address_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/warnings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace mirva {
namespace {

using common::Access;
using common::Flow;
using common::InstructionFacts;
using common::Mode;

void NoteRegisters(RegisterUse& use, std::uint8_t registers) {
  use.readsA |= (registers & common::kReadsA) != 0;
  use.writesA |= (registers & common::kWritesA) != 0;
  use.readsX |= (registers & common::kReadsX) != 0;
  use.writesX |= (registers & common::kWritesX) != 0;
}

// One trace: the state it works on, what it keeps and shows, and the
// recording that the marking, stack and warning operations get from it.
struct Trace {
  Trace(MirvaState& s, const TraceOptions& o)
      : state(s),
        options(o),
        recording(o.recording),
        image(s.image.bytes.data()),
        imageSize(s.image.bytes.size()) {
    FollowDebugState();
    // Whether an address is on the stack is then a look-up, not a search.
    if (recording.stacked == nullptr) {
      for (int i = 0; i <= state.addressTop; ++i) {
        stacked.Add(state.addressStack[static_cast<std::size_t>(i)]);
      }
      recording.stacked = &stacked;
    }
  }
  // The registers are noted however the trace ends.
  ~Trace() { NoteUsedRegisters(); }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void NoteUsedRegisters() {
    NoteRegisters(state.registers, usedRegisters);
    usedRegisters = 0;
  }

  // The debug session's state changes at the breakpoint and by the debug keys.
  void FollowDebugState() { recording.echo = options.debug != nullptr && options.debug->Shown(); }
  bool Shown() const { return recording.echo; }

  MirvaState& state;
  const TraceOptions& options;
  AddressSet stacked;  // the live entries of the address stack, unless the options keep them
  Recording recording;
  // The image does not change while it is traced.
  const std::uint8_t* image;
  std::size_t imageSize;
  std::uint8_t usedRegisters = 0;  // not yet noted in the state
};

// Stores the warning that `make` formats from the arguments; a trace that
// keeps no warnings formats none.
template <typename... Args>
void Store(Trace& trace, Warning (*make)(Args...), Args... args) {
  if (trace.recording.warnings) PushWarning(trace.state, make(args...), trace.recording);
}

// Image byte; the bytes of an instruction that would lie beyond the image
// read as 0.
int ByteAt(const Trace& trace, int address) {
  const auto index = static_cast<std::size_t>(address);
  return address >= 0 && index < trace.imageSize ? trace.image[index] : 0;
}

// The operand of one instruction: the memory address or index offset, and
// the flow target.
struct Operand {
  int address = 0;
  int target = 0;
};

// A 16-bit operand names the address the chip decodes from it.
Operand DecodeOperand(Mode mode, int s, int b1, int b2, int addressMask) {
  switch (mode) {
    case Mode::Inherent:
    case Mode::Immediate:
    case Mode::Indexed0:
      return {};
    case Mode::Direct:
    case Mode::Indexed8:
    case Mode::BitDirect:
      return {b1, b1};
    case Mode::Extended:
    case Mode::Indexed16: {
      const int word = MakeWord(b1, b2) & addressMask;
      return {word, word};
    }
    case Mode::Relative:
      return {0, BranchTarget(b1, s + 2)};
    case Mode::BitRelative:
      return {b1, BranchTarget(b2, s + 3)};
  }
  return {};
}

// Whether the address lies in the address space. A trace of a routine's own
// code notes an address outside it instead of reporting it.
bool InSpace(Trace& trace, int address, int s) {
  OwnCode* own = trace.options.ownCode;
  if (own != nullptr && (address < 0 || address > trace.state.settings.maxAddr)) {
    own->irregular = true;
    return false;
  }
  return AddressInSpace(trace.state, address, s, trace.recording);
}

bool IsIndexed(Mode mode) {
  return mode == Mode::Indexed16 || mode == Mode::Indexed8 || mode == Mode::Indexed0;
}

bool IsRangeChecked(Mode mode) {
  return mode == Mode::Extended || mode == Mode::Relative || mode == Mode::BitRelative;
}

bool Reads(Access access) { return access == Access::Read || access == Access::ReadWrite; }
bool Writes(Access access) { return access == Access::Write || access == Access::ReadWrite; }

// The memory effect: bit marks, byte marks, or the warnings of an access
// through the index register; the read before the write.
void MarkAccess(Trace& trace, const InstructionFacts& facts, const Operand& operand, int s) {
  if (facts.access == Access::None) return;
  MirvaState& state = trace.state;
  const Recording& recording = trace.recording;
  const int address = operand.address;
  switch (facts.mode) {
    case Mode::BitDirect:
    case Mode::BitRelative:
      if (Reads(facts.access)) MarkBitRead(state, address, facts.bit, s, recording);
      if (Writes(facts.access)) MarkBitWritten(state, address, facts.bit, s, recording);
      return;
    case Mode::Indexed16:
    case Mode::Indexed8:
    case Mode::Indexed0:
      if (Reads(facts.access)) Store(trace, IndexedRead, address, s);
      if (Writes(facts.access)) Store(trace, IndexedWrite, address, s);
      return;
    default:
      if (IsRangeChecked(facts.mode) && !InSpace(trace, address, s)) return;
      if (Reads(facts.access)) MarkByteRead(state, address, s, recording);
      if (Writes(facts.access)) MarkByteWritten(state, address, s, recording);
      return;
  }
}

// Where the trace goes on after one instruction: with the instruction that
// follows it, unless the flow is redirected to `next` (-1: no address left).
struct Continuation {
  bool redirected = false;
  int next = 0;
};

Continuation EndPath(Trace& trace) { return {true, PopAddress(trace.state, trace.recording)}; }

Continuation FollowFlow(Trace& trace, const InstructionFacts& facts, const Operand& operand,
                        int s) {
  MirvaState& state = trace.state;
  const Recording& recording = trace.recording;
  const int target = operand.target;
  switch (facts.flow) {
    case Flow::Next:
    case Flow::Illegal:
      return {};
    case Flow::End:
      return EndPath(trace);
    case Flow::Branch:
    case Flow::BranchAlways:
      // A target outside the space is passed over: BRA ends the path there,
      // a conditional branch goes on with the next instruction.
      if (!InSpace(trace, target, s)) {
        return facts.flow == Flow::BranchAlways ? EndPath(trace) : Continuation{};
      }
      MarkFlowTarget(state, RefKind::Branch, target, s, recording);
      if (TargetExcluded(state, TargetKind::Jump, target, s, recording)) return EndPath(trace);
      if (facts.flow == Flow::BranchAlways) return {true, target};
      PushAddress(state, target, recording);
      return {};
    case Flow::Jump:
      if (IsIndexed(facts.mode)) {
        Store(trace, IndexedJump, operand.address, s);
        return {};
      }
      if (IsRangeChecked(facts.mode) && !InSpace(trace, target, s)) return EndPath(trace);
      MarkFlowTarget(state, RefKind::Jmp, target, s, recording);
      if (TargetExcluded(state, TargetKind::Jump, target, s, recording)) return EndPath(trace);
      return {true, target};
    case Flow::Bsr:
    case Flow::Jsr:
      if (IsIndexed(facts.mode)) {
        Store(trace, IndexedCall, operand.address, s);
        return {};
      }
      if (IsRangeChecked(facts.mode) && !InSpace(trace, target, s)) return {};
      MarkFlowTarget(state, facts.flow == Flow::Bsr ? RefKind::Bsr : RefKind::Jsr, target, s,
                     recording);
      if (!TargetExcluded(state, TargetKind::Call, target, s, recording)) {
        if (trace.options.ownCode != nullptr) {
          trace.options.ownCode->calls.push_back(target);
        } else {
          PushAddress(state, target, recording);
        }
      }
      return {};
  }
  return {};
}

// What the instruction at s does: its warning if it is illegal, the registers
// and the memory it uses, and where the flow goes on; returns its length.
int PerformAction(Trace& trace, int s, Continuation& continuation) {
  const int op = ByteAt(trace, s);
  const InstructionFacts& facts = common::FactsOf(op);
  if (facts.flow == Flow::Illegal) Store(trace, IllegalOpcode, op, s);
  trace.usedRegisters |= facts.registers;
  const bool inside = static_cast<std::size_t>(s) + 2 < trace.imageSize;
  const int b1 = inside ? trace.image[s + 1] : ByteAt(trace, s + 1);
  const int b2 = inside ? trace.image[s + 2] : ByteAt(trace, s + 2);
  const Operand operand =
      DecodeOperand(facts.mode, s, b1, b2, trace.state.settings.addressMask);
  MarkAccess(trace, facts, operand, s);
  continuation = FollowFlow(trace, facts, operand, s);
  return facts.length;
}

// CODE on every byte of the instruction at s >= 0 that lies inside the
// tables.
void MarkCode(Trace& trace, int s, int length) {
  const int end = std::min(s + length, trace.state.settings.maxAddr + 2);
  if (end > s) MarkCodeBytes(trace.state, s, end - s, trace.recording);
}

void ShowInstruction(MirvaState& state, int s) {
  int address = s;
  state.console.WriteLine(common::FormatInstruction(state.opcodes, state.image, address));
}

// After every shown step the debug session has its say.
void DebugPause(Trace& trace) {
  trace.NoteUsedRegisters();
  trace.options.debug->AfterStep(trace.state);
  trace.FollowDebugState();
}

}  // namespace

int MakeWord(int hi, int lo) { return 256 * hi + lo; }

int BranchTarget(int displacement, int base) {
  return displacement <= 127 ? base + displacement : base + displacement - 256;
}

void TraceCode(MirvaState& state, const TraceOptions& options) {
  Trace trace(state, options);
  int a = PopAddress(state, trace.recording);
  while (a >= 0) {
    if (options.debug != nullptr && a == state.settings.breakpoint) {
      options.debug->AtBreakpoint(state);
      trace.FollowDebugState();
    }
    const int s = a;
    if (trace.Shown()) ShowInstruction(state, s);
    Continuation continuation;
    const int length = PerformAction(trace, s, continuation);
    MarkCode(trace, s, length);
    if (options.ownCode != nullptr) options.ownCode->starts.Add(s);
    if (continuation.redirected) {
      a = continuation.next;
      if (a < 0) return;
    } else {
      a += length;
      if (a > state.settings.maxAddr) {
        Store(trace, CodeOutsideSpace, a);
        if (options.ownCode != nullptr) options.ownCode->irregular = true;
        return;
      }
    }
    std::uint16_t attributes = state.attributes[static_cast<std::size_t>(a)];
    if ((attributes & EXCLUDE) != 0) {
      Store(trace, CodeInExclude, a);
      a = PopAddress(state, trace.recording);
      if (a < 0) return;
      attributes = state.attributes[static_cast<std::size_t>(a)];
    } else if ((attributes & kDataAreaMask) != 0) {
      Store(trace, CodeInData, a);
    }
    if ((attributes & CODE) != 0) {
      if (trace.Shown()) {
        state.console.WriteLine("Auf Adresse $" + common::HexDigits(a, 4) +
                                " war ich schon einmal.");
      }
      a = PopAddress(state, trace.recording);
    }
    if (trace.Shown()) DebugPause(trace);
  }
}

}  // namespace mirva
