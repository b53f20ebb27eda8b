// The warning texts of the analysis, the exclusion test of flow targets, and
// the errors that stop the analysis: an address outside the address space
// and an inconsistency of the internal tables.
#include "mirva/analysis/warnings.h"

#include <cstdint>
#include <string>

#include "common/console/messages.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"

namespace mirva {
namespace {

std::string Address(int address) { return "$" + common::HexDigits(address, 4); }

}  // namespace

void WarnIllegalOpcode(MirvaState& state, int opcode, int at) {
  PushWarning(state, "@Illegaler Opcode $" + common::HexDigits(opcode, 2) + " an Adresse " +
                         Address(at) + ".");
}

void WarnCodeInData(MirvaState& state, int address) {
  PushWarning(state, "ACodeausfuehrung innerhalb Datenbereich!? PC=" + Address(address));
}

void WarnCodeOutsideSpace(MirvaState& state, int address) {
  PushWarning(state,
              "CCodeausfuehrung ausserhalb des gueltigen Adressraums!? PC=" + Address(address));
}

void WarnCodeInExclude(MirvaState& state, int address) {
  PushWarning(state, "CCodeausfuehrung innerhalb Excludebereich!? PC=" + Address(address));
}

void WarnJumpIntoExclude(MirvaState& state, int address, int from) {
  PushWarning(state, "CSprung an Adresse " + Address(address) + " des Exclude-Bereichs von Adresse " +
                         Address(from) + " aus.");
}

void WarnCallIntoExclude(MirvaState& state, int address, int from) {
  PushWarning(state, "CSprung zur Subroutine an Adr. " + Address(address) +
                         " des Exclude-Bereichs von Adr. " + Address(from) + " aus.");
}

void WarnIndexedJump(MirvaState& state, int offset, int at) {
  PushWarning(state, "DSprung an Adresse " + Address(offset) + "+x von Adresse " + Address(at) +
                         " aus.");
}

void WarnIndexedCall(MirvaState& state, int offset, int at) {
  PushWarning(state, "DSprung zur Subroutine an Adresse " + Address(offset) + "+x von Adresse " +
                         Address(at) + " aus.");
}

void WarnIndexedRead(MirvaState& state, int offset, int at) {
  PushWarning(state, "ELesender Zugriff auf Adresse " + Address(offset) + "+x von Adresse " +
                         Address(at) + " aus.");
}

void WarnIndexedWrite(MirvaState& state, int offset, int at) {
  PushWarning(state, "ESchreibender Zugriff auf Adresse " + Address(offset) + "+x von Adresse " +
                         Address(at) + " aus.");
}

bool TargetExcluded(MirvaState& state, TargetKind kind, int target, int from) {
  if (!HasBits(state, target, EXCLUDE)) return false;
  if (kind == TargetKind::Jump) {
    WarnJumpIntoExclude(state, target, from);
  } else {
    WarnCallIntoExclude(state, target, from);
  }
  return true;
}

void CheckAddressInRange(MirvaState& state, long address, int at) {
  if (address >= 0 && address <= state.settings.maxAddr) return;
  common::Console& console = state.console;
  console.LineEnd();
  common::PrintWrapped(
      console, "Zugriff auf die Adresse $" + common::HexText(static_cast<std::int32_t>(address)) +
                   " ausserhalb des gueltigen Adressraums ($0 bis $" +
                   common::HexText(state.settings.maxAddr) +
                   "). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen:");
  console.LineEnd();
  int instruction = at;
  console.WriteLine(common::FormatInstruction(state.opcodes, state.image, instruction));
  if (state.abortTrap) throw AnalysisAbort{};
  throw common::ProgramEnd{common::kExitFailure};
}

void InternalError(MirvaState& state, std::string_view code) {
  common::Console& console = state.console;
  const std::string codeText(code);
  if (console.CursorColumn() != 1) console.LineEnd();
  console.LineEnd();
  console.WriteLine("INTERNAL ERROR " + codeText);
  console.WriteLine();
  console.WriteLine("Beim Ueberpruefen der internen Strukturen ist ein Fehler entdeckt worden.");
  console.WriteLine("Das weist auf einen Fehler im Disassembler hin. Bitte schicken Sie mir");
  common::PrintWrapped(console, "die Dateien \"" + state.settings.inputFile + "\" und \"" +
                                    state.configArgument +
                                    "\" in einem ZIP-Archiv an meine e-mail Adresse damit ich "
                                    "das Problem einkreisen und beheben kann. Bitte benutzen Sie "
                                    "als Subject \"MIRVA " +
                                    state.version + " - INTERNAL ERROR " + codeText + "\".");
  console.LineEnd();
  console.WriteLine(std::string("Meine e-mail Adresse lautet: ") + MAINTAINER_EMAIL);
  throw common::ProgramEnd{common::kExitFailure};
}

}  // namespace mirva
