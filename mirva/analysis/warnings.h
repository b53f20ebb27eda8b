// The findings of the analysis as warning texts, and the errors that stop it.
#pragma once

#include <string_view>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

enum class TargetKind { Jump, Call };

void WarnIllegalOpcode(MirvaState& state, int opcode, int at);
void WarnCodeInData(MirvaState& state, int address);
void WarnCodeOutsideSpace(MirvaState& state, int address);
void WarnCodeInExclude(MirvaState& state, int address);
void WarnJumpIntoExclude(MirvaState& state, int address, int from);
void WarnCallIntoExclude(MirvaState& state, int address, int from);
void WarnIndexedJump(MirvaState& state, int offset, int at);
void WarnIndexedCall(MirvaState& state, int offset, int at);
void WarnIndexedRead(MirvaState& state, int offset, int at);
void WarnIndexedWrite(MirvaState& state, int offset, int at);

// Stores the exclusion warning of the kind and answers true when T is excluded.
bool TargetExcluded(MirvaState& state, TargetKind kind, int target, int from);

// Reports an address outside 0..MaxAddr; raises AnalysisAbort while the
// abort trap is set, else ends the program with 255.
void CheckAddressInRange(MirvaState& state, long address, int at);

[[noreturn]] void InternalError(MirvaState& state, std::string_view code);

}  // namespace mirva
