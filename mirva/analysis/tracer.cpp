// The code-flow tracer: decodes the instructions reachable from the address
// stack, marks what they are and what they touch, and follows their flow.
#include "mirva/analysis/tracer.h"

#include <cstddef>

#include "common/instruction/formatter.h"
#include "common/instruction/instruction_set.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/run_keys.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/warnings.h"

namespace mirva {
namespace {

using common::Access;
using common::Flow;
using common::InstructionFacts;
using common::Mode;

bool DebugShown(const MirvaState& state) {
  return state.debugState == 2 || state.debugState == 3;
}

// Image byte; the bytes of an instruction that would lie beyond the image
// read as 0.
int ByteAt(const MirvaState& state, int address) {
  if (address < 0 || static_cast<std::size_t>(address) >= state.image.bytes.size()) return 0;
  return state.image.bytes[static_cast<std::size_t>(address)];
}

// The operand of one instruction: the memory address or index offset, and
// the flow target.
struct Operand {
  int address = 0;
  int target = 0;
};

Operand DecodeOperand(Mode mode, int s, int b1, int b2) {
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
    case Mode::Indexed16:
      return {MakeWord(b1, b2), MakeWord(b1, b2)};
    case Mode::Relative:
      return {0, BranchTarget(b1, s + 2)};
    case Mode::BitRelative:
      return {b1, BranchTarget(b2, s + 3)};
  }
  return {};
}

bool IsIndexed(Mode mode) {
  return mode == Mode::Indexed16 || mode == Mode::Indexed8 || mode == Mode::Indexed0;
}

bool IsRangeChecked(Mode mode) {
  return mode == Mode::Extended || mode == Mode::Relative || mode == Mode::BitRelative;
}

void SetRegisterFlags(MirvaState& state, std::uint8_t registers) {
  if (registers & common::kReadsA) state.readsA = true;
  if (registers & common::kWritesA) state.writesA = true;
  if (registers & common::kReadsX) state.readsX = true;
  if (registers & common::kWritesX) state.writesX = true;
}

bool Reads(Access access) { return access == Access::Read || access == Access::ReadWrite; }
bool Writes(Access access) { return access == Access::Write || access == Access::ReadWrite; }

// The memory effect: bit marks, byte marks, or the warnings of an access
// through the index register; the read before the write.
void MarkAccess(MirvaState& state, const InstructionFacts& action, const Operand& operand, int s) {
  if (action.access == Access::None) return;
  const int address = operand.address;
  switch (action.mode) {
    case Mode::BitDirect:
    case Mode::BitRelative:
      if (Reads(action.access)) MarkBitRead(state, address, action.bit, s);
      if (Writes(action.access)) MarkBitWritten(state, address, action.bit, s);
      return;
    case Mode::Indexed16:
    case Mode::Indexed8:
    case Mode::Indexed0:
      if (Reads(action.access)) WarnIndexedRead(state, address, s);
      if (Writes(action.access)) WarnIndexedWrite(state, address, s);
      return;
    default:
      if (IsRangeChecked(action.mode)) CheckAddressInRange(state, address, s);
      if (Reads(action.access)) MarkByteRead(state, address, s);
      if (Writes(action.access)) MarkByteWritten(state, address, s);
      return;
  }
}

// How one instruction leaves the main loop: the next address is either
// A + L (not redirected) or the one chosen here.
struct Continuation {
  bool redirected = false;
  int next = 0;
};

Continuation EndPath(MirvaState& state) { return {true, PopAddress(state)}; }

Continuation FollowFlow(MirvaState& state, const InstructionFacts& action, const Operand& operand,
                        int s) {
  const int target = operand.target;
  switch (action.flow) {
    case Flow::Next:
    case Flow::Illegal:
      return {};
    case Flow::End:
      return EndPath(state);
    case Flow::Branch:
    case Flow::BranchAlways:
      CheckAddressInRange(state, target, s);
      MarkFlowTarget(state, kRefBranch, target, s);
      if (TargetExcluded(state, TargetKind::Jump, target, s)) return EndPath(state);
      if (action.flow == Flow::BranchAlways) return {true, target};
      PushAddress(state, target);
      return {};
    case Flow::Jump:
      if (IsIndexed(action.mode)) {
        WarnIndexedJump(state, operand.address, s);
        return {};
      }
      if (IsRangeChecked(action.mode)) CheckAddressInRange(state, target, s);
      MarkFlowTarget(state, kRefJmp, target, s);
      if (TargetExcluded(state, TargetKind::Jump, target, s)) return EndPath(state);
      return {true, target};
    case Flow::Bsr:
    case Flow::Jsr:
      if (IsIndexed(action.mode)) {
        WarnIndexedCall(state, operand.address, s);
        return {};
      }
      if (IsRangeChecked(action.mode)) CheckAddressInRange(state, target, s);
      MarkFlowTarget(state, action.flow == Flow::Bsr ? kRefBsr : kRefJsr, target, s);
      if (!TargetExcluded(state, TargetKind::Call, target, s)) PushAddress(state, target);
      return {};
  }
  return {};
}

// Step 5 of the main loop for the instruction at s; returns its length.
int PerformAction(MirvaState& state, int s, Continuation& continuation) {
  const int op = ByteAt(state, s);
  const InstructionFacts& action = common::FactsOf(op);
  if (action.flow == Flow::Illegal) WarnIllegalOpcode(state, op, s);
  SetRegisterFlags(state, action.registers);
  const Operand operand = DecodeOperand(action.mode, s, ByteAt(state, s + 1), ByteAt(state, s + 2));
  MarkAccess(state, action, operand, s);
  continuation = FollowFlow(state, action, operand, s);
  return action.length;
}

// CODE on every byte of the instruction that lies inside the tables.
void MarkCode(MirvaState& state, int s, int length) {
  const int last = state.settings.maxAddr + 1;
  for (int address = s; address < s + length && address <= last; ++address) {
    if (address >= 0) SetBits(state, address, CODE);
  }
}

void ShowInstruction(MirvaState& state, int s) {
  int address = s;
  state.console.WriteLine(common::FormatInstruction(state.opcodes, state.image, address));
}

void DebugPause(MirvaState& state) {
  if (state.debug.showStatus) state.debug.showStatus();
  if (state.debugState == 3) {
    SingleStepKeyWait(state);
  } else {
    DebugKeyPoll(state);
  }
}

}  // namespace

int MakeWord(int hi, int lo) {
  const int word = 256 * hi + lo;
  return word > 32767 ? word - 65536 : word;
}

int BranchTarget(int displacement, int base) {
  return displacement <= 127 ? base + displacement : base + displacement - 256;
}

void TraceCode(MirvaState& state) {
  int a = PopAddress(state);
  while (a >= 0) {
    if (a == state.settings.breakpoint) state.debugState = 3;
    const int s = a;
    if (DebugShown(state)) ShowInstruction(state, s);
    Continuation continuation;
    const int length = PerformAction(state, s, continuation);
    MarkCode(state, s, length);
    if (continuation.redirected) {
      a = continuation.next;
      if (a < 0) return;
    } else {
      a += length;
      if (a > state.settings.maxAddr) {
        WarnCodeOutsideSpace(state, a);
        return;
      }
    }
    if (HasBits(state, a, EXCLUDE)) {
      WarnCodeInExclude(state, a);
      a = PopAddress(state);
    } else if (HasBits(state, a, kDataAreaMask)) {
      WarnCodeInData(state, a);
    }
    if (a < 0) return;
    if (HasBits(state, a, CODE)) {
      if (DebugShown(state)) {
        state.console.WriteLine("Auf Adresse $" + common::HexDigits(a, 4) +
                                " war ich schon einmal.");
      }
      a = PopAddress(state);
    }
    if (DebugShown(state)) DebugPause(state);
  }
}

}  // namespace mirva
