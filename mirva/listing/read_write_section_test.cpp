// The read/write section: access lists, their lines, the comma-list
// wrapper, and the re-trace of a routine.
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

TEST(AccessList, ItemsRunsBitsAndRegisters) {
  struct Access {
    int address;
    std::uint16_t attr;
    std::uint8_t bitsRead = 0;
    std::uint8_t bitsWritten = 0;
  };
  struct Case {
    std::vector<Access> accesses;
    bool readsA, readsX, writesA, writesX;
    const char* read;
    const char* written;
  };
  const Case cases[] = {
      {{}, false, false, false, false, "-", "-"},
      // the example routine: reads $80..$82, tests bits 1 and 2 of $90, reads
      // the accumulator, writes $85 and the index register
      {{{0x80, READBYTE}, {0x81, READBYTE}, {0x82, READBYTE}, {0x90, READBIT, 0x06}, {0x85, WRITEBYTE}},
       true, false, false, true, "a,$80-$82,$90(%00000110)", "x,$85"},
      {{{0x5, READBYTE | WRITEBYTE}}, true, true, true, true, "a,x,$5", "a,x,$5"},
      // a run up to MaxAddr
      {{{0xfd, WRITEBYTE}, {0xfe, READBYTE}, {0xff, READBYTE | WRITEBYTE}}, false, false, false, false,
       "$fe-$ff", "$fd,$ff"},
      // a byte access and a bit access at one address
      {{{0x7f, READBYTE}, {0x80, READBYTE | READBIT | WRITEBIT, 0x01, 0x80}, {0x81, READBYTE}},
       false, false, false, false, "$7f-$80,$80(%00000001),$81", "$80(%10000000)"},
      {{{0xa0, CODE | JSRPROC | BYTETABLE}}, false, false, false, false, "-", "-"},
      // addresses that are not given lie between two runs
      {{{0x80, READBYTE}, {0x81, READBYTE}, {0x83, READBYTE}, {0x84, READBYTE | WRITEBYTE}},
       false, false, false, false, "$80-$81,$83-$84", "$84"},
  };
  for (const auto& c : cases) {
    ReachedAccesses reached;
    for (const auto& a : c.accesses) {
      reached.marks.push_back(AccessMark{a.address, a.attr, BitUse{a.bitsRead, a.bitsWritten}});
    }
    std::sort(reached.marks.begin(), reached.marks.end(),
              [](const AccessMark& a, const AccessMark& b) { return a.address < b.address; });
    reached.registers = RegisterUse{c.readsA, c.writesA, c.readsX, c.writesX};
    EXPECT_EQ(AccessList(reached, READBYTE, READBIT, 0), c.read);
    EXPECT_EQ(AccessList(reached, WRITEBYTE, WRITEBIT, 1), c.written);
  }
}

TEST(AccessList, AddressesWithoutLeadingZeros) {
  ReachedAccesses reached;
  reached.marks.push_back(AccessMark{0x1ff0, READBYTE, BitUse{}});
  EXPECT_EQ(AccessList(reached, READBYTE, READBIT, 0), "$1ff0");
}

TEST(AccessLines, ContinuationLinesStartInColumnFifteen) {
  AccessLineBlock lines;
  AccessLines("read ",
              "$100(%00000001),$101(%00000001),$102(%00000001),$103(%00000001),$104(%00000001)",
              lines);
  AccessLines("write", "-", lines);
  const std::string read1 = ";      read : $100(%00000001),$101(%00000001),$102(%00000001),";
  const std::string read2 = ";" + std::string(13, ' ') + "$103(%00000001),$104(%00000001)";
  const std::string write = ";      write: -";
  EXPECT_EQ(lines.text, read1 + read2 + write);
  EXPECT_EQ(lines.ends, (std::vector<std::size_t>{read1.size(), read1.size() + read2.size(),
                                                   read1.size() + read2.size() + write.size()}));
}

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
