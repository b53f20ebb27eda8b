// Unpacking cross references and the "called from" / "jumped from" lines.
#include <gtest/gtest.h>

#include <string>

#include "mirva/analysis/attributes.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/sections_test_fixture.h"

namespace mirva {
namespace {

using testing_sections::Lines;

class ReferenceListTest : public testing_sections::SectionTest {
 protected:
  void Callers(int kind, int first, int count) {
    for (int k = 0; k < count; ++k) Reference(0x0200, kind, first + k);
    UnpackReferences(state_, 0x0200);
  }
};

TEST_F(ReferenceListTest, UnpackReadsKindAndUnsignedSourceLowByteFirst) {
  state_.xrefs[0x0040] = std::string("\x3b\x20\x01\x02\xff\xff", 6);
  UnpackReferences(state_, 0x0040);
  ASSERT_EQ(state_.listing.references.size(), 2u);
  EXPECT_EQ(state_.listing.references[0].kindByte, 0x3b);
  EXPECT_EQ(state_.listing.references[0].from, 0x0120);
  EXPECT_EQ(state_.listing.references[1].kindByte, 0x02);
  EXPECT_EQ(state_.listing.references[1].from, 0xffff);

  UnpackReferences(state_, 0x0041);
  EXPECT_TRUE(state_.listing.references.empty());
}

TEST_F(ReferenceListTest, SevenCallersWithSpeciesWrapAfterFive) {
  Callers(kRefJsr, 0x0100, 7);
  WriteReferenceList(state_, "call");
  EXPECT_EQ(Listing(),
            Lines({";      called from $0100(JXX),$0101(JXX),$0102(JXX),$0103(JXX),$0104(JXX),",
                   ";                  $0105(JXX),$0106(JXX)"}));
}

TEST_F(ReferenceListTest, BareAddressesWithoutSpeciesWrapAfterNine) {
  state_.settings.species = 0;
  Callers(kRefBranch, 0x0100, 10);
  WriteReferenceList(state_, "jump");
  EXPECT_EQ(Listing(),
            Lines({";      jumped from $0100,$0101,$0102,$0103,$0104,$0105,$0106,$0107,$0108,",
                   ";                  $0109"}));
}

TEST_F(ReferenceListTest, TableReferencesWrapAfterFour) {
  Callers(kRefTableCall, 0x1ff0, 5);
  WriteReferenceList(state_, "call");
  EXPECT_EQ(Listing(),
            Lines({";      called from $1ff0(TABLE),$1ff1(TABLE),$1ff2(TABLE),$1ff3(TABLE),",
                   ";                  $1ff4(TABLE)"}));
}

TEST_F(ReferenceListTest, SpeciesNamesEveryKindOfFlowReference) {
  for (int kind = kRefJsr; kind <= kRefTableJump; ++kind) Reference(0x0200, kind, 0x0100 + kind);
  UnpackReferences(state_, 0x0200);
  WriteReferenceList(state_, "jump");
  EXPECT_EQ(Listing(), Lines({";      jumped from $0102(JXX),$0103(JXX),$0104(BXX),$0105(BXX),",
                              ";                  $0106(TABLE),$0107(TABLE)"}));
}

TEST_F(ReferenceListTest, DataAccessesAndConfiguredStartsAreNotListed) {
  Reference(0x0200, kRefJmp, 0xffff);
  Reference(0x0200, kRefByteRead, 0x0120);
  Reference(0x0200, 0x3a, 0x0130);  // bit 3 read
  UnpackReferences(state_, 0x0200);
  WriteReferenceList(state_, "jump");
  EXPECT_EQ(Listing(), Lines({";      never jumped"}));
}

TEST_F(ReferenceListTest, NoReferencesAtAllIsAnInternalError) {
  UnpackReferences(state_, 0x0200);
  ExpectVw6([&] { WriteReferenceList(state_, "call"); });
  EXPECT_EQ(Listing(), "");
}

}  // namespace
}  // namespace mirva
