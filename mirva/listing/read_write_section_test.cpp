// The read/write section: the re-trace of a routine and the sections of
// routines that call each other.
#include "mirva/listing/read_write_section.h"

#include "common/host/program_end.h"
#include "mirva/analysis/attributes.h"
#include "mirva/listing/listing_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirva {
namespace {

using testing::FileText;
using testing::ListingFixture;

// $0100: CMP $80, CMP $81, CMP $82, BRSET 1,$90, BRSET 2,$90, LDX #5,
// CLR $85, RTS.
const std::vector<std::uint8_t> kRoutine = {0xb1, 0x80, 0xb1, 0x81, 0xb1, 0x82, 0x02, 0x90, 0x00,
                                            0x04, 0x90, 0x00, 0xae, 0x05, 0x3f, 0x85, 0x81};

TEST(WriteReadWriteSection, RetracesTheRoutineFromItsEntryAlone) {
  ListingFixture f(0x1ff);
  std::vector<std::uint8_t> image = kRoutine;
  image.resize(0x50, 0x9d);
  // $0150: LDA $40, RTS, reachable only from an address left on the stack
  image.insert(image.end(), {0xb6, 0x40, 0x81});
  f.Load(0x100, image);
  // What the analysis left behind: marks, bit uses, registers, a stacked
  // address; and a debug state and a breakpoint the re-trace must ignore.
  f.state.attributes[0x20] = READBYTE | CODE;
  f.state.bitUse[0x30] = BitUse{0xff, 0xff};
  f.state.attributes[0x30] = READBIT | WRITEBIT;
  f.state.attributes[0x85] = BYTETABLE | TABLESTART;
  f.state.attributes[0x1a0] = EXCLUDE | CODE;
  f.state.registers.writesA = true;
  f.state.addressStack = {0x150};
  f.state.addressTop = 0;
  f.state.settings.breakpoint = 0x104;

  f.Open();
  WriteReadWriteSection(f.listing(), 0x100);
  EXPECT_EQ(f.Close(), FileText({";      read : a,$80-$82,$90(%00000110)", ";      write: x,$85"}));

  EXPECT_EQ(f.state.attributes[0x85], BYTETABLE | TABLESTART | WRITEBYTE);
  EXPECT_EQ(f.state.attributes[0x1a0], EXCLUDE);
  EXPECT_EQ(f.state.attributes[0x150], 0);
  EXPECT_EQ(f.state.addressTop, -1);
  EXPECT_EQ(f.state.settings.breakpoint, 0x104);
  EXPECT_EQ(f.state.warningTop, -1);
  EXPECT_TRUE(f.state.xrefs[0x80].empty());

  const std::string progress = "generating read/write section for routine $0100";
  EXPECT_EQ(f.console->RowText(1), progress + std::string(80 - progress.size(), ' '));
  EXPECT_EQ(f.console->CursorRow(), 1);
  EXPECT_EQ(f.console->CursorColumn(), 1);
}

// $0200: LDA $80, RTS; $0210: JSR $0200, STA $81, RTS.
TEST(WriteReadWriteSection, EachSectionStartsFromTheConfiguredDefinitionsAlone) {
  ListingFixture f(0x2ff);
  std::vector<std::uint8_t> image = {0xb6, 0x80, 0x81};
  image.resize(0x10, 0x9d);
  image.insert(image.end(), {0xcd, 0x02, 0x00, 0xb7, 0x81, 0x81});
  f.Load(0x200, image);
  f.state.attributes[0x81] = BYTETABLE | TABLESTART;

  f.Open();
  WriteReadWriteSection(f.listing(), 0x200);
  WriteReadWriteSection(f.listing(), 0x210);
  WriteReadWriteSection(f.listing(), 0x200);
  EXPECT_EQ(f.Close(), FileText({";      read : $80", ";      write: a",
                                 ";      read : a,$80", ";      write: a,$81",
                                 ";      read : $80", ";      write: a"}));
  EXPECT_EQ(f.state.attributes[0x81] & kConfigurationMask, BYTETABLE | TABLESTART);
}

// $0200: JSR $0210, LDA $80, RTS; $0210: JSR $0200, STA $81, RTS (each
// calls the other); $0220: JSR $0200, CLR $82, RTS.
TEST(WriteReadWriteSection, RoutinesThatCallEachOtherListWhatBothReach) {
  ListingFixture f(0x2ff);
  std::vector<std::uint8_t> image = {0xcd, 0x02, 0x10, 0xb6, 0x80, 0x81};
  image.resize(0x10, 0x9d);
  image.insert(image.end(), {0xcd, 0x02, 0x00, 0xb7, 0x81, 0x81});
  image.resize(0x20, 0x9d);
  image.insert(image.end(), {0xcd, 0x02, 0x00, 0x3f, 0x82, 0x81});
  f.Load(0x200, image);

  f.Open();
  for (const int entry : {0x200, 0x210, 0x220, 0x200}) WriteReadWriteSection(f.listing(), entry);
  EXPECT_EQ(f.Close(), FileText({";      read : a,$80", ";      write: a,$81",
                                 ";      read : a,$80", ";      write: a,$81",
                                 ";      read : a,$80", ";      write: a,$81-$82",
                                 ";      read : a,$80", ";      write: a,$81"}));
}

// From $0100 on, `count` times BEQ over the next instruction and BEQ to the
// next instruction ($27 $02 $27 $00), both to the same address, then RTS:
// every pair pushes the address after it once (the second BEQ finds it on
// the stack), and it is traced only once the path ends, so the re-trace
// holds `count` addresses on the stack at once.
std::vector<std::uint8_t> BranchChain(int count) {
  std::vector<std::uint8_t> image;
  for (int i = 0; i < count; ++i) image.insert(image.end(), {0x27, 0x02, 0x27, 0x00});
  image.push_back(0x81);
  return image;
}

// A routine whose re-trace holds 2000 addresses on the stack at once, far
// more than the 301 the stack once held, gets its whole section, and so does
// its second re-trace.
TEST(WriteReadWriteSection, TheAddressStackOfTheRetraceGrowsAsTheRoutineNeeds) {
  ListingFixture f(0x3fff);
  std::vector<std::uint8_t> image = BranchChain(2000);
  image.back() = 0xb6;  // lda $80 where the chain ends, then rts
  image.insert(image.end(), {0x80, 0x81});
  f.Load(0x100, image);
  f.Open();
  WriteReadWriteSection(f.listing(), 0x100);
  WriteReadWriteSection(f.listing(), 0x100);
  EXPECT_EQ(f.Close(), FileText({";      read : $80", ";      write: a", ";      read : $80",
                                 ";      write: a"}));
  EXPECT_EQ(f.console->Transcript().find("OVERFLOW"), std::string::npos);
}

}  // namespace
}  // namespace mirva
