// The warnings of the analysis, the exclusion test of flow targets, and
// the errors that stop the analysis: an address outside the address space
// and an inconsistency of the internal tables.
#include "mirva/analysis/warnings.h"

#include "common/console/messages.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mirva {
namespace {

// "$" and the four digits of the address.
struct AddressText {
  // There is no terminating zero, so the text must be read by its size and not as a C string.
  char text[5];
  // The view points into this object and is valid only while it lives. Passing Address(...)
  // straight into Text is fine because the temporary lasts until the end of the full expression;
  // storing the view would leave it dangling.
  operator std::string_view() const { return std::string_view(text, sizeof text); }
};

// Prints the low 16 bits in lower case, so the -1 of a configured start address appears as $ffff
// and an offset of -2 as $fffe. AccessOutsideSpace uses UpperAddress instead, to keep such values
// apart.
AddressText Address(int address) {
  AddressText a{{'$'}};
  common::WriteHexDigits(a.text + 1, address, 4);
  return a;
}

// A warning's text from its pieces, made in one piece of memory.
std::string Text(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

// Upper-case digits, at least four: an operand $0000..$FFFF, a computed
// address below 0 in the eight digits of its 32-bit form.
std::string UpperAddress(long address) {
  // Narrowing to 32 bits fixes the width of negative values on platforms where long has 64 bits:
  // -2 gives FFFFFFFE. Short values are padded below, so 1 becomes $0001.
  std::string digits = common::HexText(static_cast<std::int32_t>(address));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "$" + digits;
}

}  // namespace

Warning IllegalOpcode(int opcode, int at) {
  return {WarningKind::IllegalOpcode,
          Text({"Illegaler Opcode $", common::HexDigits(opcode, 2), " an Adresse ", Address(at), "."}),
          at};
}

Warning CodeInData(int address) {
  return {WarningKind::CodeInData,
          Text({"Codeausfuehrung innerhalb Datenbereich!? PC=", Address(address)}), address};
}

// Belongs to the Exclude kind and not to OutsideSpace: this is flow running past the end, and
// RangeAbort has no say in it.
Warning CodeOutsideSpace(int address) {
  return {WarningKind::Exclude,
          Text({"Codeausfuehrung ausserhalb des gueltigen Adressraums!? PC=", Address(address)}),
          address};
}

Warning CodeInExclude(int address) {
  return {WarningKind::Exclude,
          Text({"Codeausfuehrung innerhalb Excludebereich!? PC=", Address(address)}), address};
}

// The warning is filed under from, the jumping instruction, not under the target. For a start
// address from the configuration from is kNoInstruction, and the text then shows $ffff.
Warning JumpIntoExclude(int address, int from) {
  return {WarningKind::Exclude,
          Text({"Sprung an Adresse ", Address(address), " des Exclude-Bereichs von Adresse ",
                Address(from), " aus."}),
          from};
}

Warning CallIntoExclude(int address, int from) {
  return {WarningKind::Exclude,
          Text({"Sprung zur Subroutine an Adr. ", Address(address),
                " des Exclude-Bereichs von Adr. ", Address(from), " aus."}),
          from};
}

// The target is unknown without X, so the base offset is all that is named; a form without an
// operand passes 0 and reads "$0000+x".
Warning IndexedJump(int offset, int at) {
  return {WarningKind::IndexedFlow,
          Text({"Sprung an Adresse ", Address(offset), "+x von Adresse ", Address(at), " aus."}),
          at};
}

Warning IndexedCall(int offset, int at) {
  return {WarningKind::IndexedFlow, Text({"Sprung zur Subroutine an Adresse ", Address(offset),
                                          "+x von Adresse ", Address(at), " aus."}),
          at};
}

Warning IndexedRead(int offset, int at) {
  return {WarningKind::IndexedData, Text({"Lesender Zugriff auf Adresse ", Address(offset),
                                          "+x von Adresse ", Address(at), " aus."}),
          at};
}

Warning IndexedWrite(int offset, int at) {
  return {WarningKind::IndexedData, Text({"Schreibender Zugriff auf Adresse ", Address(offset),
                                          "+x von Adresse ", Address(at), " aus."}),
          at};
}

// Takes a long because a computed target can be negative. Both addresses are printed in upper
// case, and unlike the neighbouring texts this one ends without a full stop; the tests compare it
// exactly.
Warning AccessOutsideSpace(long address, int at) {
  return {WarningKind::OutsideSpace,
          Text({"Zugriff auf die Adresse ", UpperAddress(address),
                " ausserhalb des gueltigen Adressraums von Adresse ", UpperAddress(at), " aus"}),
          at};
}

void StoreTargetExcluded(MirvaState& state, TargetKind kind, int target, int from,
                         const Recording& recording) {
  // Leaves before any text is built when warnings are not recorded. The caller TargetExcluded
  // still answers true, so the flow decision does not depend on recording.
  if (!recording.warnings) return;
  Warning warning =
      kind == TargetKind::Jump ? JumpIntoExclude(target, from) : CallIntoExclude(target, from);
  PushWarning(state, std::move(warning), recording);
}

// Prints the report and throws, so control does not come back to the caller. The exception carries
// the same message and instruction for whoever catches it.
void ReportAddressOutOfRange(MirvaState& state, long address, int at) {
  common::Console& console = state.console;
  AnalysisAbort abort;
  abort.message = "Zugriff auf die Adresse $" +
                  common::HexText(static_cast<std::int32_t>(address)) +
                  " ausserhalb des gueltigen Adressraums ($0 bis $" +
                  common::HexText(state.settings.maxAddr) +
                  "). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen:";
  int next = at;
  // The instruction is formatted afresh from the image at its address. For a target of -2 it shows
  // $fffe, while the message above it has the full $FFFFFFFE.
  abort.instruction = common::FormatInstruction(state.opcodes, state.image, next);
  console.LineEnd();
  common::PrintWrapped(console, abort.message);
  console.LineEnd();
  console.WriteLine(abort.instruction);
  throw abort;
}

// Called once the range test has failed. With RangeAbort on the first line throws; otherwise at
// most a warning is stored, and AddressInSpace answers false so that the caller marks nothing.
void AddressOutsideSpace(MirvaState& state, long address, int at, const Recording& recording) {
  if (state.settings.rangeAbort.IsOn()) ReportAddressOutOfRange(state, address, at);
  if (recording.warnings) PushWarning(state, AccessOutsideSpace(address, at), recording);
}

void InternalError(const MirvaState& state, std::string_view code) {
  common::Console& console = state.console;
  const std::string codeText(code);
  // Closes a line that is still open, such as a progress text. The next LineEnd then always yields
  // an empty line, so the report looks the same wherever the cursor stood.
  if (console.CursorColumn() != 1) console.LineEnd();
  console.LineEnd();
  console.WriteLine("INTERNAL ERROR " + codeText);
  console.WriteLine();
  console.WriteLine("Beim Ueberpruefen der internen Strukturen ist ein Fehler entdeckt worden.");
  console.WriteLine("Das weist auf einen Fehler im Disassembler hin. Bitte schicken Sie mir");
  // The file names vary in length, so this paragraph is wrapped at run time, unlike the fixed
  // lines above it.
  common::PrintWrapped(console, "die Dateien \"" + state.settings.inputFile + "\" und \"" +
                                    state.configArgument +
                                    "\" in einem ZIP-Archiv an meine e-mail Adresse damit ich "
                                    "das Problem einkreisen und beheben kann. Bitte benutzen Sie "
                                    "als Subject \"MIRVA " +
                                    state.version + " - INTERNAL ERROR " + codeText + "\".");
  console.LineEnd();
  console.WriteLine(std::string("Meine e-mail Adresse lautet: ") + MAINTAINER_EMAIL);
  // Ends the program by an exception rather than a direct exit, so destructors run on the way out.
  throw common::ProgramEnd{common::kExitFailure};
}

}  // namespace mirva
