// Tests of the code-flow tracer on small images.
#include "mirva/analysis/tracer.h"

#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/stacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;
using analysis_test::CountingDebugSession;
using analysis_test::Entry;

// Pushes the start and traces as the analysis does, with the debug hooks.
void Trace(AnalysisFixture& fixture, int start, CountingDebugSession& debug) {
  // PushAddress puts the start on the address stack in state, and TraceCode takes its work from
  // that stack, so the push has to come first.
  MirvaState& state = fixture.state();
  // The recording follows the session's state, so with DebugState::Shown the push itself already
  // writes "Ich bringe die Adresse $100 auf den Stack." ahead of the first traced instruction.
  PushAddress(state, start, RecordingIn(debug.state));
  TraceCode(state, TraceOptions{Recording{}, &debug});
}

// Serves the tests that look at marks and warnings. A default session writes nothing to the
// console until a breakpoint is reached, so these tests can expect an empty transcript.
void Trace(AnalysisFixture& fixture, int start) {
  CountingDebugSession debug;
  Trace(fixture, start, debug);
}

// Tests the CODE bit alone, so a byte that is also a branch target or read as data still counts as
// code. Tests that compare Attributes directly demand the exact set of bits instead.
bool IsCode(const AnalysisFixture& fixture, int address) {
  return (fixture.Attributes(address) & CODE) != 0;
}

// The first argument is the high byte. The result is an int that stays positive when bit 15 is
// set: 0x80 and 0x00 give 0x8000, not -32768, so comparisons with MaxAddr work.
TEST(MakeWord, IsAnAddressFromZeroToFfff) {
  EXPECT_EQ(MakeWord(0x12, 0x34), 0x1234);
  EXPECT_EQ(MakeWord(0x7f, 0xff), 0x7fff);
  EXPECT_EQ(MakeWord(0x80, 0x00), 0x8000);
  EXPECT_EQ(MakeWord(0xff, 0xfe), 0xfffe);
}

// The second argument is the address after the branch, from which the displacement counts. $FE is
// 254 - 256 = -2, so a two-byte branch at $0200 has 0x0202 - 2 = 0x0200 as its target.
TEST(BranchTarget, DisplacementsAbove127GoBackwards) {
  EXPECT_EQ(BranchTarget(0x05, 0x0303), 0x0308);
  EXPECT_EQ(BranchTarget(0x7f, 0x0100), 0x017f);
  EXPECT_EQ(BranchTarget(0x80, 0x0100), 0x0080);
  EXPECT_EQ(BranchTarget(0xfe, 0x0202), 0x0200);
  // $FB is -5, and 3 - 5 = -2. The negative result is kept rather than wrapped to 16 bits, and the
  // range check depends on that to recognise it as outside the space.
  EXPECT_EQ(BranchTarget(0xfb, 0x0003), -2);
}

TEST(TraceCode, LoadImmediateThenReturn) {
  AnalysisFixture fixture;
  fixture.Put(0x0100, {0xa6, 0x05, 0x81});
  Trace(fixture, 0x0100);
  // Opcode and operand bytes alike are marked, and with nothing but CODE. The RTS at $0102 ends
  // the path, so $0103 stays unmarked.
  for (int a : {0x0100, 0x0101, 0x0102}) EXPECT_EQ(fixture.Attributes(a), CODE) << a;
  EXPECT_FALSE(IsCode(fixture, 0x0103));
  const MirvaState& state = fixture.state();
  EXPECT_TRUE(state.registers.writesA);
  EXPECT_FALSE(state.registers.readsA || state.registers.readsX || state.registers.writesX);
  // Both tops are the index of the last entry, so -1 means an empty stack: the start has been
  // taken off and no warning was stored.
  EXPECT_EQ(state.addressTop, -1);
  EXPECT_EQ(state.warningTop, -1);
}

// The displacement -2 from $0202 leads back to $0200, which is code by then. The trace has to stop
// there or it would loop forever, yet the target mark and the reference are still recorded.
TEST(TraceCode, BranchToItselfEndsAtTheCodeItReaches) {
  AnalysisFixture fixture;
  fixture.Put(0x0200, {0x20, 0xfe});
  Trace(fixture, 0x0200);
  EXPECT_EQ(fixture.Attributes(0x0200), CODE | BRXTARGET);
  EXPECT_EQ(fixture.Attributes(0x0201), CODE);
  EXPECT_EQ(fixture.Xrefs(0x0200), Entry(RefKind::Branch, 0x0200));
  EXPECT_FALSE(IsCode(fixture, 0x0202));
  EXPECT_EQ(fixture.state().warningTop, -1);
}

// The instruction is three bytes long, so its displacement counts from $0303: 0x0303 + 5 = 0x0308.
// The tested address $0010 gets READBIT and bit 0 in its read mask, while the target gets the
// branch reference.
TEST(TraceCode, BitTestBranchMarksTheBitAndPushesTheTarget) {
  AnalysisFixture fixture;
  fixture.Put(0x0300, {0x00, 0x10, 0x05, 0x81});
  fixture.Put(0x0308, {0x81});
  Trace(fixture, 0x0300);
  EXPECT_EQ(fixture.Attributes(0x0010), READBIT);
  EXPECT_EQ(fixture.state().bitUse[0x0010].read, 0x01);
  EXPECT_EQ(fixture.Xrefs(0x0010), Entry(0x0A, 0x0300));
  EXPECT_EQ(fixture.Attributes(0x0308), BRXTARGET | CODE);
  EXPECT_EQ(fixture.Xrefs(0x0308), Entry(RefKind::Branch, 0x0300));
  // Both ways are followed: the RTS at $0303 ends the fall-through, then the pushed $0308 is taken
  // from the stack, which is empty afterwards.
  EXPECT_TRUE(IsCode(fixture, 0x0303));
  EXPECT_EQ(fixture.state().addressTop, -1);
}

// The target is 0x0402 + 0x10 = 0x0412. An excluded target stops a conditional branch altogether,
// so even the instruction after it at $0402 is not traced. This differs from a target outside the
// space with RangeAbort off, where the trace goes on.
TEST(TraceCode, ConditionalBranchIntoExcludeEndsThePath) {
  AnalysisFixture fixture;
  fixture.Put(0x0400, {0x26, 0x10, 0xa6, 0x01, 0x81});
  SetBits(fixture.state(), 0x0412, EXCLUDE);
  Trace(fixture, 0x0400);
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{
                "CSprung an Adresse $0412 des Exclude-Bereichs von Adresse $0400 aus."});
  // The mark and the reference are recorded although the target is excluded; what is left out is
  // the tracing of its code.
  EXPECT_EQ(fixture.Attributes(0x0412), EXCLUDE | BRXTARGET);
  EXPECT_EQ(fixture.Xrefs(0x0412), Entry(RefKind::Branch, 0x0400));
  EXPECT_FALSE(IsCode(fixture, 0x0402));
}

// Unlike the conditional branch, a call into the excluded area does not end the path: the trace
// resumes at $0503, the return address. The target keeps its JSRPROC mark and its reference.
TEST(TraceCode, CallIntoExcludeIsRecordedButNotPushed) {
  AnalysisFixture fixture;
  fixture.Put(0x0500, {0xcd, 0x1f, 0x00, 0x81});
  SetBits(fixture.state(), 0x1f00, EXCLUDE);
  Trace(fixture, 0x0500);
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{
                "CSprung zur Subroutine an Adr. $1f00 des Exclude-Bereichs von Adr. $0500 aus."});
  EXPECT_EQ(fixture.Attributes(0x1f00), EXCLUDE | JSRPROC);
  EXPECT_EQ(fixture.Xrefs(0x1f00), Entry(RefKind::Jsr, 0x0500));
  EXPECT_TRUE(IsCode(fixture, 0x0503));
  EXPECT_EQ(fixture.state().addressTop, -1);
}

TEST(TraceCode, AnExtendedOperandAboveTheSpaceAbortsBeforeAnyMarkAndIsNamedInFourDigits) {
  struct Case {
    int at;
    std::initializer_list<int> bytes;
    const char* entry;
    const char* transcript;
  };
  const Case cases[] = {
      {0x0600, {0xcc, 0xff, 0xfe}, "ccBBBB JMP    $BBBB",
       "\n"
       "Zugriff auf die Adresse $FFFE ausserhalb des gueltigen Adressraums ($0 bis \n"
       "$1FFF). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen: \n"
       "\n"
       "0600 : ccfffe JMP    $fffe\n"},
      {0x0fd8, {0xc1, 0xab, 0x07}, "c1BBBB CMP    $BBBB",
       "\n"
       "Zugriff auf die Adresse $AB07 ausserhalb des gueltigen Adressraums ($0 bis \n"
       "$1FFF). Die ungueltige Adresse wurde von dem folgenden Befehl angesprochen: \n"
       "\n"
       "0fd8 : c1ab07 CMP    $ab07\n"},
  };
  for (const Case& c : cases) {
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    // The abort report prints the offending instruction, so the table needs a mnemonic line for
    // its opcode, which is the first byte of the case.
    state.opcodes.SetEntry(static_cast<std::size_t>(*c.bytes.begin()), c.entry);
    fixture.Put(c.at, c.bytes);
    PushAddress(state, c.at, Recording{});
    // The fixture leaves RangeAbort on and has MaxAddr at $1FFF, so both operands, $FFFE and
    // $AB07, throw.
    EXPECT_THROW(TraceCode(state, TraceOptions{}), AnalysisAbort);
    EXPECT_EQ(fixture.console().Transcript(), c.transcript);
    // Not even the instruction's own bytes may be marked, which proves that the operand is checked
    // before any attribute is set.
    for (std::size_t a = 0; a < state.attributes.size(); ++a) {
      ASSERT_EQ(state.attributes[a], 0) << a;
    }
  }
}

// Under the address mask a 16-bit operand above the space names the address
// the chip decodes: it is checked, marked, referenced and traced there.
TEST(TraceCode, TheAddressMaskMapsEverySixteenBitOperandIntoTheSpace) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  // The mask keeps the low 13 bits: 0xe180 & 0x1fff = 0x0180 and 0xfff0 & 0x1fff = 0x1ff0. Masked
  // operands cannot exceed $1FFF, so the range check passes although RangeAbort is on.
  state.settings.addressMask = 0x1fff;
  fixture.Put(0x0100, {0xc6, 0xe1, 0x80,    // lda $e180: reads $0180
                       0xc7, 0xff, 0xf0,    // sta $fff0: writes $1ff0
                       0xd6, 0xe2, 0x00,    // lda $e200,x: indexed from $0200
                       0xcd, 0xe1, 0x20,    // jsr $e120: calls $0120
                       0xcc, 0xe1, 0x40});  // jmp $e140: goes on at $0140
  fixture.Put(0x0120, {0x81});              // rts
  fixture.Put(0x0140, {0x81});              // rts
  Trace(fixture, 0x0100);
  // An empty transcript shows that no range report was written, so the mask is applied before the
  // check.
  EXPECT_EQ(fixture.console().Transcript(), "");
  EXPECT_EQ(fixture.Xrefs(0x0180), Entry(RefKind::ByteRead, 0x0100));
  EXPECT_EQ(fixture.Xrefs(0x1ff0), Entry(RefKind::ByteWritten, 0x0103));
  EXPECT_EQ(fixture.Xrefs(0x0120), Entry(RefKind::Jsr, 0x0109));
  EXPECT_EQ(fixture.Xrefs(0x0140), Entry(RefKind::Jmp, 0x010c));
  EXPECT_NE(fixture.Attributes(0x0180) & READBYTE, 0);
  EXPECT_NE(fixture.Attributes(0x1ff0) & WRITEBYTE, 0);
  EXPECT_TRUE(IsCode(fixture, 0x0120));
  EXPECT_TRUE(IsCode(fixture, 0x0140));
  // The indexed form masks its base as well: the operand $e200 appears as $0200 in the warning.
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{"ELesender Zugriff auf Adresse $0200+x von Adresse $0106 aus."});

  // Without the mask the first operand is outside the space.
  AnalysisFixture unmasked;
  unmasked.Put(0x0100, {0xc6, 0xe1, 0x80});
  EXPECT_THROW(Trace(unmasked, 0x0100), AnalysisAbort);
}

// Reads and writes through a 16-bit address are both checked: $3000 is above MaxAddr $1FFF. No
// mnemonics are set for these opcodes, so the test looks for the message in the transcript instead
// of comparing all of it.
TEST(TraceCode, ExtendedLoadAndStoreOutsideTheSpaceAbort) {
  for (int opcode : {0xc6, 0xc7}) {
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    fixture.Put(0x0100, {opcode, 0x30, 0x00, 0x81});
    PushAddress(state, 0x0100, Recording{});
    EXPECT_THROW(TraceCode(state, TraceOptions{}), AnalysisAbort);
    EXPECT_NE(fixture.console().Transcript().find("Zugriff auf die Adresse $3000 ausserhalb"),
              std::string::npos);
  }
}

// With RangeAbort off an access or target outside the space is a warning:
// nothing is marked there, nothing pushed, and the trace goes on after the
// instruction unless its flow had to go there.
TEST(TraceCode, WithRangeAbortOffAnAddressOutsideTheSpaceIsPassedOver) {
  // The negative targets come from short displacements. BRCLR at $0002 ends at $0005, and $F0 is
  // -16, so 5 - 16 = -11, printed as $FFFFFFF5. BSR at $0010 gives 0x12 - 128 = -110, printed as
  // $FFFFFF92.
  struct Case {
    const char* what;
    int at;
    std::initializer_list<int> bytes;
    const char* warning;
    bool goesOn;  // the instruction after it is traced
  };
  const Case cases[] = {
      {"CMP $AB07", 0x0fd8, {0xc1, 0xab, 0x07},
       "FZugriff auf die Adresse $AB07 ausserhalb des gueltigen Adressraums von Adresse $0FD8 aus",
       true},
      {"STA $2000", 0x0100, {0xc7, 0x20, 0x00},
       "FZugriff auf die Adresse $2000 ausserhalb des gueltigen Adressraums von Adresse $0100 aus",
       true},
      {"BNE below 0", 0x0001, {0x26, 0xfb},
       "FZugriff auf die Adresse $FFFFFFFE ausserhalb des gueltigen Adressraums von Adresse "
       "$0001 aus",
       true},
      {"BRCLR 1 below 0", 0x0002, {0x03, 0x40, 0xf0},
       "FZugriff auf die Adresse $FFFFFFF5 ausserhalb des gueltigen Adressraums von Adresse "
       "$0002 aus",
       true},
      {"BSR below 0", 0x0010, {0xad, 0x80},
       "FZugriff auf die Adresse $FFFFFF92 ausserhalb des gueltigen Adressraums von Adresse "
       "$0010 aus",
       true},
      {"JSR $4000", 0x0100, {0xcd, 0x40, 0x00},
       "FZugriff auf die Adresse $4000 ausserhalb des gueltigen Adressraums von Adresse $0100 aus",
       true},
      {"BRA below 0", 0x0001, {0x20, 0xfb},
       "FZugriff auf die Adresse $FFFFFFFE ausserhalb des gueltigen Adressraums von Adresse "
       "$0001 aus",
       false},
      {"JMP $FFFE", 0x0600, {0xcc, 0xff, 0xfe},
       "FZugriff auf die Adresse $FFFE ausserhalb des gueltigen Adressraums von Adresse $0600 aus",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    state.settings.rangeAbort = Flag::Off();
    fixture.Put(c.at, c.bytes);
    // The address after the instruction, whose length is the number of bytes in the case: $0FD8 +
    // 3 = $0FDB for the CMP.
    const int next = c.at + static_cast<int>(c.bytes.size());
    fixture.Put(next, {0x9d, 0x81});  // NOP, RTS
    Trace(fixture, c.at);
    EXPECT_EQ(fixture.Warnings(), std::vector<std::string>{c.warning});
    EXPECT_EQ(fixture.console().Transcript(), "");
    // The RTS at next + 1 is reached only through the NOP at next, so this single byte tells
    // whether the trace went on. BRA and JMP have no other way to go, and their paths end.
    EXPECT_EQ(IsCode(fixture, next + 1), c.goesOn);
    EXPECT_EQ(state.addressTop, -1);
    // The instruction's own bytes are code; nothing else is marked but the
    // bit the BRCLR tests.
    for (int a = 0; a < static_cast<int>(state.attributes.size()); ++a) {
      // Skips the bytes that may be marked: up to the RTS when the trace goes on, otherwise just
      // the instruction itself.
      if (a >= c.at && a <= (c.goesOn ? next + 1 : next - 1)) continue;
      if (a == 0x40) continue;
      ASSERT_EQ(state.attributes[static_cast<std::size_t>(a)], 0) << a;
      // An address passed over must not leave a reference either, or the listing data would name
      // an access that was not recorded.
      ASSERT_TRUE(state.xrefs[static_cast<std::size_t>(a)].empty()) << a;
    }
  }
}

// Guards the limit where a signed 16-bit address would turn negative: $7FFF + 1 must be $8000.
// Running past the end is a warning of the letter C even with RangeAbort on, whereas the branch to
// $8000 needs it off to be passed over.
TEST(TraceCode, AtTheTopOfA32KbSpaceTheAddressAboveItIs8000) {
  AnalysisFixture past(0x7fff);
  past.Put(0x7fff, {0x9d});  // NOP
  Trace(past, 0x7fff);
  EXPECT_EQ(past.Warnings(),
            std::vector<std::string>{"CCodeausfuehrung ausserhalb des gueltigen Adressraums!? PC=$8000"});
  EXPECT_TRUE(IsCode(past, 0x7fff));

  AnalysisFixture branch(0x7fff);
  branch.state().settings.rangeAbort = Flag::Off();
  // The branch ends at $7FFF and its displacement is 1, so the target is $8000, one above MaxAddr.
  branch.Put(0x7ffd, {0x20, 0x01});  // BRA $8000
  Trace(branch, 0x7ffd);
  EXPECT_EQ(branch.Warnings(),
            std::vector<std::string>{"FZugriff auf die Adresse $8000 ausserhalb des gueltigen "
                                     "Adressraums von Adresse $7FFD aus"});
}

// One instruction placed at $0700 and the warnings it must leave, in the order they are stored. An
// instruction that reads and then writes memory, such as $6C, leaves two.
struct IndexedCase {
  std::vector<int> bytes;
  std::vector<std::string> warnings;
};

// The real address depends on X, so nothing but the base can be named: two operand bytes, one, or
// $0000 for the forms without an operand. The base $8000 lies above MaxAddr and still causes no
// abort, since the indexed form is not range-checked.
TEST(TraceCode, IndexedFormsStoreTheirWarningsAndGoOn) {
  const IndexedCase cases[] = {
      {{0xd7, 0x00, 0x10},
       {"ESchreibender Zugriff auf Adresse $0010+x von Adresse $0700 aus."}},
      {{0xe7, 0x10}, {"ESchreibender Zugriff auf Adresse $0010+x von Adresse $0700 aus."}},
      {{0xf7}, {"ESchreibender Zugriff auf Adresse $0000+x von Adresse $0700 aus."}},
      {{0xd6, 0x12, 0x34}, {"ELesender Zugriff auf Adresse $1234+x von Adresse $0700 aus."}},
      {{0x6c, 0x05},
       {"ELesender Zugriff auf Adresse $0005+x von Adresse $0700 aus.",
        "ESchreibender Zugriff auf Adresse $0005+x von Adresse $0700 aus."}},
      {{0x7f}, {"ESchreibender Zugriff auf Adresse $0000+x von Adresse $0700 aus."}},
      {{0xfc}, {"DSprung an Adresse $0000+x von Adresse $0700 aus."}},
      {{0xdd, 0x80, 0x00},
       {"DSprung zur Subroutine an Adresse $8000+x von Adresse $0700 aus."}},
  };
  for (const IndexedCase& c : cases) {
    AnalysisFixture fixture;
    int address = 0x0700;
    // The bytes go in one by one, which leaves address on the byte after the instruction, where
    // the RTS is put.
    for (int byte : c.bytes) fixture.Put(address++, {byte});
    fixture.Put(address, {0x81});
    Trace(fixture, 0x0700);
    EXPECT_EQ(fixture.Warnings(), c.warnings);
    // The trace continues even after the indexed jump $FC, whose destination is unknown; the
    // following bytes are taken as code.
    EXPECT_TRUE(IsCode(fixture, address)) << "opcode " << c.bytes[0];
    EXPECT_TRUE(fixture.state().registers.readsX);
  }
}

// SWI ($83) goes on because the interrupt routine returns to the instruction after it. RTI ($80)
// and RTS ($81) leave through the hardware stack, so the byte behind them is not reached.
TEST(TraceCode, NopAndSwiGoOnReturnsEndThePath) {
  for (int opcode : {0x9d, 0x83, 0x80, 0x81}) {
    AnalysisFixture fixture;
    fixture.Put(0x0800, {opcode, 0x81});
    Trace(fixture, 0x0800);
    const bool goesOn = opcode == 0x9d || opcode == 0x83;
    EXPECT_EQ(IsCode(fixture, 0x0801), goesOn) << opcode;
    EXPECT_EQ(fixture.state().warningTop, -1);
  }
}

// The LDA marks $0905 as read before the flow arrives there. The first warning comes from falling
// through the NOPs, the second from the BRA, with 0x0908 - 3 = 0x0905. The data test therefore
// runs ahead of the test for code already traced, which then ends the path.
TEST(TraceCode, CodeInDataIsDecodedAndWarnedAtEachArrival) {
  AnalysisFixture fixture;
  // LDA $0905; NOP; NOP; NOP at $0905 (the byte read); BRA $0905.
  fixture.Put(0x0900, {0xc6, 0x09, 0x05, 0x9d, 0x9d, 0x9d, 0x20, 0xfd});
  Trace(fixture, 0x0900);
  EXPECT_EQ(fixture.Warnings(),
            (std::vector<std::string>{"ACodeausfuehrung innerhalb Datenbereich!? PC=$0905",
                                      "ACodeausfuehrung innerhalb Datenbereich!? PC=$0905"}));
  EXPECT_EQ(fixture.Attributes(0x0905), CODE | READBYTE | BRXTARGET);
  EXPECT_TRUE(IsCode(fixture, 0x0907));
  EXPECT_FALSE(IsCode(fixture, 0x0908));
}

// The exclusion is tested before the instruction is decoded, so $0a01 keeps EXCLUDE alone and does
// not become code.
TEST(TraceCode, FlowIntoExcludeEndsThePathWithAWarning) {
  AnalysisFixture fixture;
  fixture.Put(0x0a00, {0x9d, 0x9d});
  SetBits(fixture.state(), 0x0a01, EXCLUDE);
  Trace(fixture, 0x0a00);
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{"CCodeausfuehrung innerhalb Excludebereich!? PC=$0a01"});
  EXPECT_EQ(fixture.Attributes(0x0a01), EXCLUDE);
}

// The trace steps over one byte after an illegal opcode and goes on, so the RTS at $0b01 is still
// found.
TEST(TraceCode, AnIllegalOpcodeIsAOneByteInstruction) {
  AnalysisFixture fixture;
  fixture.Put(0x0b00, {0x31, 0x81});
  Trace(fixture, 0x0b00);
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{"@Illegaler Opcode $31 an Adresse $0b00."});
  EXPECT_EQ(fixture.Attributes(0x0b00), CODE);
  EXPECT_TRUE(IsCode(fixture, 0x0b01));
}

// The stack is last in, first out, so $1ffe is traced ahead of $0100. Leaving the space at $2000
// stops everything, not just the current path: $0100 stays on the stack, which is why the top is
// 0, and is not traced.
TEST(TraceCode, FlowBeyondMaxAddrEndsTheWholeTrace) {
  AnalysisFixture fixture;
  fixture.Put(0x0100, {0x81});
  fixture.Put(0x1ffe, {0x9d, 0x9d});
  PushAddress(fixture.state(), 0x0100, Recording{});
  Trace(fixture, 0x1ffe);
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{
                "CCodeausfuehrung ausserhalb des gueltigen Adressraums!? PC=$2000"});
  EXPECT_EQ(fixture.state().addressTop, 0);
  EXPECT_FALSE(IsCode(fixture, 0x0100));
  EXPECT_FALSE(IsCode(fixture, 0x2000));
}

TEST(TraceCode, AnInstructionAtMaxAddrReadsTheMissingBytesAsZero) {
  AnalysisFixture fixture;
  fixture.Put(0x1fff, {0xc6});  // LDA extended: $2000 and $2001 give the address $0000
  Trace(fixture, 0x1fff);
  EXPECT_EQ(fixture.Attributes(0x1fff), CODE);
  // Operand bytes are marked as code even past MaxAddr. The instruction is three bytes long, so
  // the flow leaves the space at 0x1fff + 3 = 0x2002, the address in the warning.
  EXPECT_EQ(fixture.Attributes(0x2000), CODE);
  EXPECT_EQ(fixture.Attributes(0x0000), READBYTE);
  EXPECT_EQ(fixture.Xrefs(0x0000), Entry(RefKind::ByteRead, 0x1fff));
  EXPECT_EQ(fixture.Warnings(),
            std::vector<std::string>{
                "CCodeausfuehrung ausserhalb des gueltigen Adressraums!? PC=$2002"});
}

// The mnemonic lines of the opcodes used by the debug tests.
void PutMnemonics(MirvaState& state) {
  // The text is a template: AA is replaced by the operand byte, NB by the displacement and NBNB by
  // the branch target, so "27NB   BEQ    $NBNB" prints as "2702   BEQ    $0106".
  state.opcodes.SetEntry(0xa6, "a6AA   LDA    #$AA");
  state.opcodes.SetEntry(0x27, "27NB   BEQ    $NBNB");
  state.opcodes.SetEntry(0x20, "20NB   BRA    $NBNB");
  state.opcodes.SetEntry(0x81, "81     RTS");
}

// The BEQ target $0106 is pushed while the fall-through is traced first. The BRA, 0x0106 - 6 =
// 0x0100, reaches known code and ends that path; then $106 is taken from the stack. The push and
// pop lines print addresses without leading zeros, the other lines with four digits.
TEST(TraceCode, ShownDebugStateWritesEveryStepAndShowsTheStatus) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  PutMnemonics(state);
  CountingDebugSession debug(DebugState::Shown);
  // LDA #5; BEQ $0106; BRA $0100; RTS
  fixture.Put(0x0100, {0xa6, 0x05, 0x27, 0x02, 0x20, 0xfa, 0x81});
  Trace(fixture, 0x0100, debug);
  EXPECT_EQ(fixture.console().Transcript(),
            "Ich bringe die Adresse $100 auf den Stack.\n"
            "Ich hole die Adresse $100 vom Stack.\n"
            "0100 : a605   LDA    #$05\n"
            "0102 : 2702   BEQ    $0106\n"
            "Ich bringe die Adresse $106 auf den Stack.\n"
            "0104 : 20fa   BRA    $0100\n"
            "Auf Adresse $0100 war ich schon einmal.\n"
            "Ich hole die Adresse $106 vom Stack.\n"
            "0106 : 81     RTS\n"
            "Der Stack ist leer.\n");
  EXPECT_EQ(debug.statusShown, 3);
  // Tracing to the end leaves the state alone; without a breakpoint nothing switches it.
  EXPECT_EQ(debug.state, DebugState::Shown);
}

// The session starts quiet, so the LDA at $0100 is not printed; output begins with the instruction
// at the breakpoint. The second case shows that address 0 is a real breakpoint and that the first
// instruction can hit it.
TEST(TraceCode, BreakpointSwitchesToSingleStepBeforeTheInstructionIsShown) {
  struct Case {
    int start, breakpoint;
    const char* transcript;
  };
  const Case cases[] = {
      {0x0100, 0x0102, "0102 : 81     RTS\nDer Stack ist leer.\n"},
      {0x0000, 0x0000, "0000 : 81     RTS\nDer Stack ist leer.\n"},
  };
  for (const Case& c : cases) {
    AnalysisFixture fixture;
    MirvaState& state = fixture.state();
    PutMnemonics(state);
    state.settings.breakpoint = c.breakpoint;
    fixture.Put(0x0100, {0xa6, 0x05});
    // Puts the RTS after the LDA in the first case. In the second it stands at $0000, where the
    // trace starts and ends, and the LDA is not reached.
    fixture.Put(c.breakpoint, {0x81});
    CountingDebugSession debug;
    Trace(fixture, c.start, debug);
    EXPECT_EQ(debug.state, DebugState::SingleStep);
    EXPECT_EQ(fixture.console().Transcript(), c.transcript);
  }
}

// Runs the same program as the test of the shown state, so the difference in output comes from the
// debug state alone. The push before the trace has to be silent too.
TEST(TraceCode, SilentStatesWriteNothing) {
  AnalysisFixture fixture;
  CountingDebugSession debug(DebugState::Silent);
  fixture.Put(0x0100, {0xa6, 0x05, 0x27, 0x02, 0x20, 0xfa, 0x81});
  Trace(fixture, 0x0100, debug);
  EXPECT_EQ(fixture.console().Transcript(), "");
  EXPECT_EQ(debug.statusShown, 0);
}

}  // namespace
}  // namespace mirva
