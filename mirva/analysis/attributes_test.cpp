// Tests of the attribute map, the bit-use map and the cross-reference store.
#include "mirva/analysis/attributes.h"

#include "mirva/analysis/analysis_test_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;
using analysis_test::AddReferences;
using analysis_test::Entry;
using analysis_test::References;

// Checks that the marking operations leave the right trace in the attribute words, the bit-use
// masks and the cross-reference store. Each test builds its own fixture, marks addresses and reads
// the tables back, so no test depends on another. Recording{} keeps references; a parameterised
// suite runs the marking operations through the same two tests, once with references and once
// without. Expected references are mostly written as one kind byte, which Entry splits into kind
// and bit number.
TEST(CreateTables, EveryTableCoversZeroToMaxAddrPlusOneAllEmpty) {
  AnalysisFixture fixture(0x00ff);
  MirvaState& state = fixture.state();
  // The fixture has created the tables once already, so they are filled here to show that a second
  // call empties them.
  state.attributes[5] = CODE;
  AddReferences(state, 5, Entry(8, 0x0100));
  state.names.Set(5, "Alt");
  CreateTables(state, 0x00ff);
  for (auto size : {state.attributes.size(), state.bitUse.size(), state.xrefs.size(),
                    state.savedAttributes.size(), state.savedBitUse.size()}) {
    // 0xff + 2 = 0x101: the addresses 0..0xff and one element above them.
    EXPECT_EQ(size, 0x101u);
  }
  EXPECT_EQ(state.attributes[5], 0);
  // Reset marks the index as not made, so this read builds one from the empty log and finds an
  // empty range.
  EXPECT_TRUE(state.xrefs[5].empty());
  EXPECT_EQ(state.names.begin(), state.names.end());
}

// The operand of ~ is promoted to int, so ~0x0002 has high bits set that the cast back to sixteen
// bits must cut off.
TEST(ComplementMask, IsTheSixteenBitComplement) {
  EXPECT_EQ(ComplementMask(EXCLUDE), 0xFFFD);
  EXPECT_EQ(ComplementMask(0), 0xFFFF);
  EXPECT_EQ(ComplementMask(kDataAreaMask), 0x00FF);
}

TEST(HasBits, AnswersWhetherAnyBitOfTheMaskIsSet) {
  AnalysisFixture fixture;
  SetBits(fixture.state(), 0x10, CODE | READBYTE);
  EXPECT_TRUE(HasBits(fixture.state(), 0x10, READBYTE));
  // READBYTE is just one of the eight bits in kDataAreaMask; a single common bit is enough.
  EXPECT_TRUE(HasBits(fixture.state(), 0x10, kDataAreaMask));
  EXPECT_FALSE(HasBits(fixture.state(), 0x10, EXCLUDE | WRITEBYTE));
  EXPECT_EQ(fixture.Attributes(0x10), CODE | READBYTE);
}

// Two different shifts meet here: the kind BitWritten is 11, so the attribute is 1 << 11 = 0x0800,
// while bit 3 gives the bit-use mask 1 << 3 = 0x08.
TEST(MarkBitWritten, SetsBitMaskAndAppendsTheReferenceWithItsBit) {
  AnalysisFixture fixture;
  MarkBitWritten(fixture.state(), 0x40, 3, 0x120, Recording{});
  EXPECT_EQ(fixture.Attributes(0x40), 0x0800);
  EXPECT_EQ(fixture.state().bitUse[0x40].written, 0x08);
  EXPECT_EQ(fixture.state().bitUse[0x40].read, 0x00);
  EXPECT_EQ(fixture.Xrefs(0x40), (References{{RefKind::BitWritten, 3, 0x0120}}));
}

// One marking operation behind a common signature, with what it must leave at the target. kindByte
// holds the kind in its low four bits and the bit number above them: 0x7A is kind 10, bit 7.
struct MarkCase {
  const char* name;
  std::function<void(MirvaState&, int address, int from, const Recording&)> mark;
  std::uint16_t bit;
  int kindByte;
  std::uint8_t readMask, writtenMask;
};

class MarkingOperation : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkingOperation, SetsItsBitAndAppendsItsKind) {
  const MarkCase& c = GetParam();
  AnalysisFixture fixture;
  c.mark(fixture.state(), 0x1234, 0x0456, Recording{});
  EXPECT_EQ(fixture.Attributes(0x1234), c.bit);
  EXPECT_EQ(fixture.Xrefs(0x1234), Entry(c.kindByte, 0x0456));
  EXPECT_EQ(fixture.state().bitUse[0x1234].read, c.readMask);
  EXPECT_EQ(fixture.state().bitUse[0x1234].written, c.writtenMask);
}

// Only the append to the store depends on `references`; the attribute bit and the bit-use mask
// must come out the same as with it.
TEST_P(MarkingOperation, WithoutReferencesSetsTheBitButAppendsNothing) {
  const MarkCase& c = GetParam();
  AnalysisFixture fixture;
  Recording marksOnly;
  marksOnly.references = false;
  c.mark(fixture.state(), 0x1234, 0x0456, marksOnly);
  EXPECT_EQ(fixture.Attributes(0x1234), c.bit);
  EXPECT_TRUE(fixture.Xrefs(0x1234).empty());
  EXPECT_EQ(fixture.state().bitUse[0x1234].read, c.readMask);
  EXPECT_EQ(fixture.state().bitUse[0x1234].written, c.writtenMask);
}

// The byte operations fit the signature as they stand; the others need a lambda to fix the bit
// number or the flow kind. The name becomes part of the test name, so it must be unique and free
// of punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, MarkingOperation,
    ::testing::Values(
        MarkCase{"ByteRead", MarkByteRead, READBYTE, 8, 0, 0},
        MarkCase{"ByteWritten", MarkByteWritten, WRITEBYTE, 9, 0, 0},
        MarkCase{"BitRead0", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkBitRead(s, a, 0, f, r);
                 },
                 READBIT, 0x0A, 0x01, 0},
        MarkCase{"BitRead7", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkBitRead(s, a, 7, f, r);
                 },
                 READBIT, 0x7A, 0x80, 0},
        MarkCase{"BitWritten5", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkBitWritten(s, a, 5, f, r);
                 },
                 WRITEBIT, 0x5B, 0, 0x20},
        MarkCase{"Jsr", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::Jsr, a, f, r);
                 },
                 JSRPROC, 2, 0, 0},
        MarkCase{"Jmp", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::Jmp, a, f, r);
                 },
                 JMPTARGET, 3, 0, 0},
        MarkCase{"Bsr", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::Bsr, a, f, r);
                 },
                 BSRPROC, 4, 0, 0},
        MarkCase{"Branch", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::Branch, a, f, r);
                 },
                 BRXTARGET, 5, 0, 0},
        MarkCase{"TableCall", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::TableCall, a, f, r);
                 },
                 JSRTBPROC, 6, 0, 0},
        MarkCase{"TableJump", [](MirvaState& s, int a, int f, const Recording& r) {
                   MarkFlowTarget(s, RefKind::TableJump, a, f, r);
                 },
                 JMPTBTARGET, 7, 0, 0}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// The store does not merge duplicates, whereas setting an attribute bit again changes nothing.
TEST(MarkByteRead, TheSamePairTwiceGivesTwoEqualEntries) {
  AnalysisFixture fixture;
  MarkByteRead(fixture.state(), 0x80, 0x0300, Recording{});
  MarkByteRead(fixture.state(), 0x80, 0x0300, Recording{});
  EXPECT_EQ(fixture.Xrefs(0x80), Entry(8, 0x0300) + Entry(8, 0x0300));
  EXPECT_EQ(fixture.Attributes(0x80), READBYTE);
}

// The source -1 is narrowed to sixteen bits and becomes 0xFFFF, the value FromConfiguration
// compares with.
TEST(MarkFlowTarget, AStartAddressOfTheConfigurationIsStoredAsFFFF) {
  AnalysisFixture fixture;
  MarkFlowTarget(fixture.state(), RefKind::Jmp, 0x0100, kFromConfiguration, Recording{});
  EXPECT_EQ(fixture.Xrefs(0x0100), (References{{RefKind::Jmp, 0, 0xFFFF}}));
  EXPECT_TRUE(fixture.Xrefs(0x0100)[0].FromConfiguration());
}

TEST(MarkingOperations, EntriesFollowInTheOrderOfMarkingAndBitsAccumulate) {
  AnalysisFixture fixture;
  MirvaState& state = fixture.state();
  MarkBitRead(state, 0x20, 1, 0x0100, Recording{});
  MarkBitRead(state, 0x20, 6, 0x0103, Recording{});
  MarkByteWritten(state, 0x20, 0x0106, Recording{});
  EXPECT_EQ(fixture.Attributes(0x20), READBIT | WRITEBYTE);
  // Bits 1 and 6 add up: 0x02 | 0x40 = 0x42.
  EXPECT_EQ(state.bitUse[0x20].read, 0x42);
  EXPECT_EQ(fixture.Xrefs(0x20), Entry(0x1A, 0x0100) + Entry(0x6A, 0x0103) + Entry(9, 0x0106));
}

// With maxAddr 0x1fff the tables have 0x2001 elements, so 0x2000 is the last valid index.
TEST(MarkingOperations, TheElementAboveMaxAddrIsPartOfEveryTable) {
  AnalysisFixture fixture(0x1fff);
  MarkBitWritten(fixture.state(), 0x2000, 2, 0x1fff, Recording{});
  EXPECT_EQ(fixture.Attributes(0x2000), WRITEBIT);
  EXPECT_EQ(fixture.Xrefs(0x2000), Entry(0x2B, 0x1fff));
}

}  // namespace
}  // namespace mirva
