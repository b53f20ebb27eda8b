// Tests of the warnings and of the errors that stop the analysis.
#include "mirva/analysis/warnings.h"

#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

// A finished warning beside the form in which the user sees it.
struct WarningCase {
  Warning warning;
  const char* text;  // as shown whole: the kind letter, then the text
};

// Pins the texts character by character, including the values that do not fit four digits: the
// source -1 appears as $ffff and the offset -2 as $fffe.
TEST(Warnings, EveryKindHasItsExactTextAndLetter) {
  const WarningCase cases[] = {
      {IllegalOpcode(0x31, 0x0123), "@Illegaler Opcode $31 an Adresse $0123."},
      {IllegalOpcode(0x8b, 0x1abc), "@Illegaler Opcode $8b an Adresse $1abc."},
      {CodeInData(0x0456), "ACodeausfuehrung innerhalb Datenbereich!? PC=$0456"},
      {CodeOutsideSpace(0x2000),
       "CCodeausfuehrung ausserhalb des gueltigen Adressraums!? PC=$2000"},
      {CodeInExclude(0x00ff), "CCodeausfuehrung innerhalb Excludebereich!? PC=$00ff"},
      {JumpIntoExclude(0x1f00, 0x0210),
       "CSprung an Adresse $1f00 des Exclude-Bereichs von Adresse $0210 aus."},
      {JumpIntoExclude(0x1f00, -1),
       "CSprung an Adresse $1f00 des Exclude-Bereichs von Adresse $ffff aus."},
      {CallIntoExclude(0x1e00, 0x0302),
       "CSprung zur Subroutine an Adr. $1e00 des Exclude-Bereichs von Adr. $0302 aus."},
      {IndexedJump(0x0000, 0x0400), "DSprung an Adresse $0000+x von Adresse $0400 aus."},
      {IndexedCall(0x00c0, 0x0401),
       "DSprung zur Subroutine an Adresse $00c0+x von Adresse $0401 aus."},
      {IndexedRead(-2, 0x0402), "ELesender Zugriff auf Adresse $fffe+x von Adresse $0402 aus."},
      {IndexedWrite(0x0010, 0x0403),
       "ESchreibender Zugriff auf Adresse $0010+x von Adresse $0403 aus."},
  };
  for (const WarningCase& c : cases) {
    // Adding a char to a std::string gives a new string, so the letter from the kind table stands
    // directly before the text, as in "A" + "Codeausfuehrung...".
    EXPECT_EQ(KindLetter(c.warning.kind) + c.warning.text, c.text);
  }
}

// Jump and Call to the same target $1f00 differ in their wording alone. The target $0600 has data
// marks but not EXCLUDE, so it is answered false and leaves no warning.
TEST(TargetExcluded, StoresTheWarningOfItsKindOnlyForAnExcludedTarget) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  SetBits(state, 0x1f00, EXCLUDE);
  SetBits(state, 0x0600, kDataAreaMask);
  EXPECT_FALSE(TargetExcluded(state, TargetKind::Jump, 0x0600, 0x0100, Recording{}));
  EXPECT_TRUE(TargetExcluded(state, TargetKind::Jump, 0x1f00, 0x0100, Recording{}));
  EXPECT_TRUE(TargetExcluded(state, TargetKind::Call, 0x1f00, 0x0102, Recording{}));
  EXPECT_EQ(fixture.Warnings(),
            (std::vector<std::string>{
                "CSprung an Adresse $1f00 des Exclude-Bereichs von Adresse $0100 aus.",
                "CSprung zur Subroutine an Adr. $1f00 des Exclude-Bereichs von Adr. $0102 aus."}));
}

// The answer steers the tracer while the warning is merely a record, so switching warnings off
// must not change which paths are followed. The top of -1 shows that nothing was stored.
TEST(TargetExcluded, WithoutWarningsAnswersTheSameAndStoresNothing) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  Recording noWarnings;
  noWarnings.warnings = false;
  SetBits(state, 0x1f00, EXCLUDE);
  EXPECT_TRUE(TargetExcluded(state, TargetKind::Jump, 0x1f00, 0x0100, noWarnings));
  EXPECT_EQ(state.warningTop, -1);
}

// BRA at $0001 with the displacement $FB: its target is -2.
void PutBranchToMinusTwo(AnalysisFixture& fixture) {
  // The report formats the instruction through the opcode table, so the entry has to be present
  // before the check fails.
  fixture.state().opcodes.SetEntry(0x20, "20NB   BRA    $NBNB");
  fixture.Put(0x0001, {0x20, 0xfb});
}

// Both ends belong to the space: 0 and MaxAddr, here $1FFF, pass. The third argument is the
// instruction to blame and plays no part when the address is valid.
TEST(CheckAddressInRange, AddressesOfTheSpacePassSilently) {
  AnalysisFixture fixture;
  CheckAddressInRange(fixture.state(), 0, 0x0001);
  CheckAddressInRange(fixture.state(), 0x1fff, 0x0001);
  EXPECT_EQ(fixture.console().Transcript(), "");
}

// The message shows -2 in its 32-bit form, $FFFFFFFE, so that it cannot be mistaken for the
// operand $FFFE. The instruction line below it prints the same target in four digits, $fffe.
TEST(CheckAddressInRange, ANegativeAddressPrintsWithEightDigitsAndAborts) {
  AnalysisFixture fixture;
  PutBranchToMinusTwo(fixture);
  EXPECT_THROW(CheckAddressInRange(fixture.state(), -2, 0x0001), AnalysisAbort);
  EXPECT_EQ(fixture.console().Transcript(),
            "\n"
            "Zugriff auf die Adresse $FFFFFFFE ausserhalb des gueltigen Adressraums ($0 bis \n"
            "$1FFF). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen: \n"
            "\n"
            "0001 : 20fb   BRA    $fffe\n");
}

// $2000 is the first address above MaxAddr. The check trusts the address it is given; the
// instruction line is read from the image, so the bytes are chosen to agree with it.
TEST(CheckAddressInRange, NamesTheInstructionAndAborts) {
  AnalysisFixture fixture;
  fixture.state().opcodes.SetEntry(0xc6, "c6BBBB LDA    $BBBB");
  fixture.Put(0x0100, {0xc6, 0x20, 0x00});
  EXPECT_THROW(CheckAddressInRange(fixture.state(), 0x2000, 0x0100), AnalysisAbort);
  EXPECT_EQ(fixture.console().Transcript(),
            "\n"
            "Zugriff auf die Adresse $2000 ausserhalb des gueltigen Adressraums ($0 bis \n"
            "$1FFF). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen: \n"
            "\n"
            "0100 : c62000 LDA    $2000\n");
}

// The leading empty line is part of the report. The paragraph with the file names is wrapped, and
// the blanks before its line ends come from the wrapping, so they must stay for the exact
// comparison.
const char kInternalErrorReport[] =
    "\n"
    "INTERNAL ERROR VW-3\n"
    "\n"
    "Beim Ueberpruefen der internen Strukturen ist ein Fehler entdeckt worden.\n"
    "Das weist auf einen Fehler im Disassembler hin. Bitte schicken Sie mir\n"
    "die Dateien \"PROG.BIN\" und \"PROJEKT.CFG\" in einem ZIP-Archiv an meine e-mail \n"
    "Adresse damit ich das Problem einkreisen und beheben kann. Bitte benutzen Sie \n"
    "als Subject \"MIRVA 0.1999.1111.2253 - INTERNAL ERROR VW-3\". \n"
    "\n"
    "Meine e-mail Adresse lautet: " MAINTAINER_EMAIL "\n";

// Catches the exception by which the report ends the program and checks its exit code. Any other
// exception passes through to the test framework, and coming back without one ends in FAIL.
void ExpectInternalErrorEnd(MirvaState& state) {
  try {
    InternalError(state, "VW-3");
  } catch (const common::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
    return;
  }
  FAIL() << "no program end";
}

TEST(InternalError, WritesTheReportAndEndsWith255) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  // The input file and the configuration argument are quoted in the report. Their lengths decide
  // where its lines wrap, so other names here would need another expected text.
  state.settings.inputFile = "PROG.BIN";
  state.configArgument = "PROJEKT.CFG";
  ExpectInternalErrorEnd(state);
  EXPECT_EQ(fixture.console().Transcript(), kInternalErrorReport);
}

// The open line "Schritt 3" must be closed by one additional line end, after which the report
// follows unchanged with its own empty line first. In the test above the cursor is at column 1 and
// that line end is left out.
TEST(InternalError, StartsOnANewLineWhenTheCursorIsInsideALine) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  state.settings.inputFile = "PROG.BIN";
  state.configArgument = "PROJEKT.CFG";
  fixture.console().Write("Schritt 3");
  ExpectInternalErrorEnd(state);
  EXPECT_EQ(fixture.console().Transcript(), std::string("Schritt 3\n") + kInternalErrorReport);
}

}  // namespace
}  // namespace mirva
