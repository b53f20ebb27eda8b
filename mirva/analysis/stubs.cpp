// Placeholders until the analysis engine is built; each is removed as its
// real implementation lands.
#include <stdexcept>

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/run_keys.h"
#include "mirva/analysis/stacks.h"
#include "mirva/analysis/tracer.h"
#include "mirva/analysis/warnings.h"

namespace mirva {
// Every function here throws std::logic_error, so a call to an unbuilt operation stops at once
// instead of carrying on with results that nothing computed. The parameters are unnamed because no
// body reads them, and the state stays as the caller left it.
void CreateTables(MirvaState&, int) { throw std::logic_error("not built"); }
// The throw ends the function, so a body with a result type needs no return statement and no
// made-up value can reach a caller.
std::uint16_t ComplementMask(std::uint16_t) { throw std::logic_error("not built"); }
bool HasBits(const MirvaState&, int, std::uint16_t) { throw std::logic_error("not built"); }
void SetBits(MirvaState&, int, std::uint16_t) { throw std::logic_error("not built"); }
void MarkByteRead(MirvaState&, int, int) { throw std::logic_error("not built"); }
void MarkByteWritten(MirvaState&, int, int) { throw std::logic_error("not built"); }
void MarkBitRead(MirvaState&, int, int, int) { throw std::logic_error("not built"); }
void MarkBitWritten(MirvaState&, int, int, int) { throw std::logic_error("not built"); }
void MarkFlowTarget(MirvaState&, int, int, int) { throw std::logic_error("not built"); }
// Without a Recording parameter this is an overload of its own; it does not serve the tracer's
// calls, which pass their recording as the last argument.
void PushAddress(MirvaState&, int) { throw std::logic_error("not built"); }
int PopAddress(MirvaState&) { throw std::logic_error("not built"); }
void PushWarning(MirvaState&, std::string) { throw std::logic_error("not built"); }
void WarnIllegalOpcode(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnCodeInData(MirvaState&, int) { throw std::logic_error("not built"); }
void WarnCodeOutsideSpace(MirvaState&, int) { throw std::logic_error("not built"); }
void WarnCodeInExclude(MirvaState&, int) { throw std::logic_error("not built"); }
void WarnJumpIntoExclude(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnCallIntoExclude(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnIndexedJump(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnIndexedCall(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnIndexedRead(MirvaState&, int, int) { throw std::logic_error("not built"); }
void WarnIndexedWrite(MirvaState&, int, int) { throw std::logic_error("not built"); }
bool TargetExcluded(MirvaState&, TargetKind, int, int) { throw std::logic_error("not built"); }
void CheckAddressInRange(MirvaState&, long, int) { throw std::logic_error("not built"); }
void InternalError(MirvaState&, std::string_view) { throw std::logic_error("not built"); }
// A non-inline function may have only one definition in a program, so this body cannot be linked
// beside another with the same signature.
int MakeWord(int, int) { throw std::logic_error("not built"); }
int BranchTarget(int, int) { throw std::logic_error("not built"); }
// Takes the state alone, so a call that also passes TraceOptions does not resolve to this
// function.
void TraceCode(MirvaState&) { throw std::logic_error("not built"); }
}  // namespace mirva
