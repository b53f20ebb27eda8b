// Taking the cross references of an address and the "called from" / "jumped
// from" lines.
#include "mirva/listing/references.h"

#include "mirva/analysis/attributes.h"
#include "mirva/listing/sections_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace mirva {
namespace {

using testing_sections::Lines;

class ReferenceListTest : public testing_sections::SectionTest {
 protected:
  // Stores `count` references from consecutive addresses, then collects them, because
  // WriteReferenceList reads only the listing's current references and not the store.
  void Callers(RefKind kind, int first, int count) {
    for (int k = 0; k < count; ++k) Reference(0x0200, kind, first + k);
    CollectReferences(listing(), 0x0200);
  }
};

TEST_F(ReferenceListTest, CollectTakesTheReferencesOfTheAddressOnly) {
  // The low four bits, 0xb, are the kind and the 3 above them is the bit number.
  Reference(0x0040, 0x3b, 0x0120);  // bit 3 written
  Reference(0x0040, RefKind::Jsr, 0xffff);
  CollectReferences(listing(), 0x0040);
  ASSERT_EQ(listing().references.size(), 2u);
  EXPECT_EQ(listing().references[0].kind, RefKind::BitWritten);
  EXPECT_EQ(listing().references[0].bit, 3);
  EXPECT_EQ(listing().references[0].from, 0x0120);
  EXPECT_TRUE(listing().references[1].FromConfiguration());

  // Collecting replaces the earlier list, so nothing of $0040 may remain.
  CollectReferences(listing(), 0x0041);
  EXPECT_TRUE(listing().references.empty());
}

// An item such as $0100(JXX) takes ten characters and a comma: five fill 55, a sixth would not
// fit.
TEST_F(ReferenceListTest, SevenCallersWithSpeciesWrapAfterFive) {
  Callers(RefKind::Jsr, 0x0100, 7);
  WriteReferenceList(listing(), "call");
  EXPECT_EQ(Output(),
            Lines({";      called from $0100(JXX),$0101(JXX),$0102(JXX),$0103(JXX),$0104(JXX),",
                   ";                  $0105(JXX),$0106(JXX)"}));
}

TEST_F(ReferenceListTest, BareAddressesWithoutSpeciesWrapAfterNine) {
  state_.settings.species = Flag::Off();
  // Nine items of six characters with their commas make 54, so the tenth wraps.
  Callers(RefKind::Branch, 0x0100, 10);
  WriteReferenceList(listing(), "jump");
  EXPECT_EQ(Output(),
            Lines({";      jumped from $0100,$0101,$0102,$0103,$0104,$0105,$0106,$0107,$0108,",
                   ";                  $0109"}));
}

// With its comma an item takes 13 characters: four make 52, a fifth would pass 55.
TEST_F(ReferenceListTest, TableReferencesWrapAfterFour) {
  Callers(RefKind::TableCall, 0x1ff0, 5);
  WriteReferenceList(listing(), "call");
  EXPECT_EQ(Output(),
            Lines({";      called from $1ff0(TABLE),$1ff1(TABLE),$1ff2(TABLE),$1ff3(TABLE),",
                   ";                  $1ff4(TABLE)"}));
}

TEST_F(ReferenceListTest, SpeciesNamesEveryKindOfFlowReference) {
  // The source's last digit repeats the kind, so $0106 in the output is kind 6. Four items take 44
  // characters and the first (TABLE) item 12 more, 56 in all, which moves it to the next line.
  for (int kind = 2; kind <= 7; ++kind) Reference(0x0200, kind, 0x0100 + kind);
  CollectReferences(listing(), 0x0200);
  WriteReferenceList(listing(), "jump");
  EXPECT_EQ(Output(), Lines({";      jumped from $0102(JXX),$0103(JXX),$0104(BXX),$0105(BXX),",
                              ";                  $0106(TABLE),$0107(TABLE)"}));
}

// The list is not empty, but each entry is skipped: the jump for its source 0xffff, the two reads
// because their kinds have no mark. That gives the "never" line, not the internal error.
TEST_F(ReferenceListTest, DataAccessesAndConfiguredStartsAreNotListed) {
  Reference(0x0200, RefKind::Jmp, 0xffff);
  Reference(0x0200, RefKind::ByteRead, 0x0120);
  Reference(0x0200, 0x3a, 0x0130);  // bit 3 read
  CollectReferences(listing(), 0x0200);
  WriteReferenceList(listing(), "jump");
  EXPECT_EQ(Output(), Lines({";      never jumped"}));
}

TEST_F(ReferenceListTest, NoReferencesAtAllIsAnInternalError) {
  CollectReferences(listing(), 0x0200);
  ExpectVw6([&] { WriteReferenceList(listing(), "call"); });
  // The error comes before any text is written, so the file stays empty.
  EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace mirva
