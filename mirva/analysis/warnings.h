// The findings of the analysis as warnings, and the errors that stop it.
#pragma once

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/recording.h"

#include <string_view>

namespace mirva {

// The warnings of the tracer and of the start addresses of the configuration.
Warning IllegalOpcode(int opcode, int at);
Warning CodeInData(int address);
Warning CodeOutsideSpace(int address);
Warning CodeInExclude(int address);
Warning JumpIntoExclude(int address, int from);
Warning CallIntoExclude(int address, int from);
Warning IndexedJump(int offset, int at);
Warning IndexedCall(int offset, int at);
Warning IndexedRead(int offset, int at);
Warning IndexedWrite(int offset, int at);
Warning AccessOutsideSpace(long address, int at);

enum class TargetKind { Jump, Call };

// Stores the exclusion warning of the kind for an excluded target.
void StoreTargetExcluded(MirvaState& state, TargetKind kind, int target, int from,
                         const Recording& recording);

// Stores the exclusion warning of the kind and answers true when T is excluded.
inline bool TargetExcluded(MirvaState& state, TargetKind kind, int target, int from,
                           const Recording& recording) {
  if (!HasBits(state, target, EXCLUDE)) return false;
  StoreTargetExcluded(state, kind, target, from, recording);
  return true;
}

// Reports an address outside 0..MaxAddr and aborts the analysis.
[[noreturn]] void ReportAddressOutOfRange(MirvaState& state, long address, int at);
inline void CheckAddressInRange(MirvaState& state, long address, int at) {
  if (address < 0 || address > state.settings.maxAddr) ReportAddressOutOfRange(state, address, at);
}

// True when the address lies in 0..MaxAddr. Outside it, with RangeAbort on,
// CheckAddressInRange reports it; with RangeAbort off it is stored as the
// warning AccessOutsideSpace and the answer is false, so that the caller
// records nothing there and the analysis goes on.
void AddressOutsideSpace(MirvaState& state, long address, int at, const Recording& recording);
inline bool AddressInSpace(MirvaState& state, long address, int at, const Recording& recording) {
  if (address >= 0 && address <= state.settings.maxAddr) return true;
  AddressOutsideSpace(state, address, at, recording);
  return false;
}

[[noreturn]] void InternalError(const MirvaState& state, std::string_view code);

}  // namespace mirva
