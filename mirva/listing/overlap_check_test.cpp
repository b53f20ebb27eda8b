// The overlap check: the "B" warnings of its three passes and the
// consistency checks of the cross-reference store.
#include "mirva/listing/overlap_check.h"

#include "common/host/program_end.h"
#include "mirva/analysis/analysis_test_fixture.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/warnings.h"
#include "mirva/listing/listing_test_fixture.h"
#include "mirva/listing/sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace mirva {
namespace {

using testing::ListingFixture;

using analysis_test::AddReferences;
using analysis_test::Entry;
using analysis_test::References;

// The stored warnings as they are shown whole: the kind letter, then the text.
std::vector<std::string> Warnings(const MirvaState& state) {
  std::vector<std::string> texts;
  // warningTop is the index of the last warning, not their number, hence the <=.
  for (int i = 0; i <= state.warningTop; ++i) {
    texts.push_back(KindLetter(state.warnings[i].kind) + state.warnings[i].text);
  }
  return texts;
}

TEST(CheckOverlaps, ContradictionsBecomeWarningsPassByPass) {
  ListingFixture f;
  auto& s = f.state;
  // A reference bit in an attribute word needs a cross reference of the same kind, here kind 8 for
  // READBYTE; otherwise the consistency check would end the program.
  s.attributes[0x08] = CODE | READBYTE;
  AddReferences(s, 0x08, Entry(8, 0x100));
  // Data that is both a jump target and executed, so $0010 appears under the first pass and again
  // under the second.
  s.attributes[0x10] = CODE | BYTETABLE | JMPTARGET;
  AddReferences(s, 0x10, Entry(3, 0x100));
  s.attributes[0x20] = CODE | EXCLUDE;
  // TABLESTART alone does not make an address data, so $0030 gets just the Exclude warning.
  s.attributes[0x30] = JSRPROC | EXCLUDE | CODE | TABLESTART;
  AddReferences(s, 0x30, Entry(2, -1));
  // read bit by bit on bits 1 and 6, written on bit 3: consistent
  s.attributes[0x40] = READBIT | WRITEBIT;
  // 0x42 is bits 1 and 6, 0x08 is bit 3. In the entries the high digit is the bit and the low
  // digit the kind, so 0x6a reads bit 6; the second 0x1a changes no mask.
  s.bitUse[0x40] = BitUse{0x42, 0x08};
  AddReferences(s, 0x40, Entry(0x1a, 0x100) + Entry(0x6a, 0x102) + Entry(0x3b, 0x104) + Entry(0x1a, 0x106));
  s.attributes[0xff] = STRING | BRXTARGET;
  AddReferences(s, 0xff, Entry(5, 0x100));
  s.attributes[0x100] = CODE | EXCLUDE | STRING;  // MaxAddr + 1 is no address

  CheckOverlaps(s);
  // Ordered by pass first and by address within a pass, which is why $0008 follows $00ff.
  EXPECT_EQ(Warnings(s), (std::vector<std::string>{
                             "BBitte pruefen: Auf Datenadresse $0010 liegt ein Sprungziel.",
                             "BBitte pruefen: Auf Datenadresse $00ff liegt ein Sprungziel.",
                             "BBitte pruefen: Die Datenadresse $0008 wird ausgefuehrt.",
                             "BBitte pruefen: Die Datenadresse $0010 wird ausgefuehrt.",
                             "BBitte pruefen: Die Exclude-Adresse $0020 wird ausgefuehrt.",
                             "BBitte pruefen: Die Exclude-Adresse $0030 wird ausgefuehrt.",
                         }));
}

TEST(CheckOverlaps, DefectiveCrossReferencesAreInternalErrors) {
  struct Case {
    std::uint16_t attr;
    BitUse bits;
    References xrefs;
    const char* code;
  };
  // The first disagreement counts. 0x88 names bit 8, past the highest bit 7. Kind 12 is within
  // range but has no bit among the reference attributes, hence VW-3. The entry 0x1a gives the read
  // mask 0x02, which differs from 0x42; 0x3b gives the write mask 0x08, which differs from 0x04.
  // Bit use without a reference is checked too, as the row with the read mask 0x01 shows.
  const Case cases[] = {
      {READBYTE, {}, Entry(8, 0x100) + Entry(0x88, 0x100), "VW-2"},
      {WRITEBIT, {0, 0x01}, {}, "VW-3"},
      {0, {}, Entry(8, 0x100), "VW-3"},
      {READBYTE | WRITEBYTE, {}, Entry(8, 0x100), "VW-3"},
      {BYTETABLE, {}, Entry(12, 0x100), "VW-3"},
      {0, {}, Entry(0x1a, 0x100), "VW-3"},  // the kinds are checked before the masks
      {READBIT, {0x42, 0}, Entry(0x1a, 0x100), "VW-4"},
      {0, {0x01, 0}, {}, "VW-4"},
      {WRITEBIT, {0, 0x04}, Entry(0x3b, 0x100), "VW-5"},
      {READBIT | WRITEBIT, {0x02, 0}, Entry(0x1a, 0x100) + Entry(0x3b, 0x100), "VW-5"},
  };
  for (const auto& c : cases) {
    ListingFixture f;
    f.state.attributes[0x50] = c.attr;
    f.state.bitUse[0x50] = c.bits;
    AddReferences(f.state, 0x50, c.xrefs);
    try {
      CheckOverlaps(f.state);
      ADD_FAILURE() << "no internal error, expected " << c.code;
    } catch (const common::ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 255);
      EXPECT_NE(f.console->Transcript().find(std::string("INTERNAL ERROR ") + c.code + "\n"),
                std::string::npos)
          << c.code << "\n" << f.console->Transcript();
    }
  }
}

TEST(SortAndCopy, ReferencesByUnsignedFromAddressAndSavedMaps) {
  ListingFixture f;
  auto& s = f.state;
  // Recorded out of order. Sources compare as unsigned 16-bit values, so 0x8000 follows 0x7fff,
  // and -1, stored as 0xffff, comes last.
  AddReferences(s, 0x40, Entry(8, 0x300) + Entry(9, 0x100) + Entry(0x2a, 0x200) + Entry(2, -1) +
                  Entry(8, 0x8000) + Entry(8, 0x7fff));
  AddReferences(s, 0x41, Entry(5, 0x120));
  s.attributes[0x40] = JSRPROC | READBYTE | WRITEBYTE | READBIT;
  s.bitUse[0x40] = BitUse{0x04, 0};
  s.attributes[0xff] = WRITEBIT;
  s.bitUse[0xff] = BitUse{0, 0x80};
  // One past MaxAddr: this word must not be copied, so its saved counterpart stays 0.
  s.attributes[0x100] = CODE;

  SortAndCopy(s);
  EXPECT_EQ(s.xrefs[0x40], Entry(9, 0x100) + Entry(0x2a, 0x200) + Entry(8, 0x300) +
                               Entry(8, 0x7fff) + Entry(8, 0x8000) + Entry(2, -1));
  EXPECT_EQ(s.xrefs[0x41], Entry(5, 0x120));
  EXPECT_EQ(s.savedAttributes[0x40], JSRPROC | READBYTE | WRITEBYTE | READBIT);
  EXPECT_EQ(s.savedBitUse[0x40].read, 0x04);
  EXPECT_EQ(s.savedAttributes[0xff], WRITEBIT);
  EXPECT_EQ(s.savedBitUse[0xff].written, 0x80);
  EXPECT_EQ(s.savedAttributes[0x100], 0);
}

// Lists of every length up to far past the short ones, with many equal
// sources: the order is a stable sort's, equal sources as recorded. The
// space ($00-$6a) ends short of a block of 16 addresses, so that the last
// lists lie past the blocks that are tested at once.
TEST(SortAndCopy, ListsOfAnyLengthKeepTheRecordedOrderOfEqualSources) {
  // MaxAddr 0x6a makes 107 addresses: six blocks of 16 up to $005f and a rest of 11, in which the
  // lists of 96 to 99 entries lie.
  ListingFixture f(0x6a);
  auto& s = f.state;
  std::mt19937 random(21);
  std::vector<References> recorded;
  for (int address = 0; address < 100; ++address) {
    References references;
    for (int n = 0; n < address; ++n) {
      // There are just eight possible sources, 0 to 0x7000, so a list of nine or more must hold
      // equal ones; kind and bit help to tell those apart.
      references.push_back(CrossReference{static_cast<RefKind>(2 + random() % 10),
                                          static_cast<std::uint8_t>(n % 8),
                                          static_cast<std::uint16_t>(random() % 8 * 0x1000)});
    }
    AddReferences(s, address, references);
    recorded.push_back(references);
  }

  SortAndCopy(s);
  for (int address = 0; address < 100; ++address) {
    References expected = recorded[address];
    // Compares the source alone; comparing kind or bit as well would reorder equal sources and
    // hide a sort that is not stable.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CrossReference& a, const CrossReference& b) { return a.from < b.from; });
    EXPECT_EQ(s.xrefs[address], expected) << address;
  }
}

}  // namespace
}  // namespace mirva
