// The texts of a read/write section: the access lists and their lines.
#include "mirva/listing/access_texts.h"

#include "mirva/analysis/attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirva {
namespace {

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
    std::string reads = "left from before";
    std::string writes = "left from before";
    AccessLists(reached, reads, writes);
    EXPECT_EQ(reads, c.read);
    EXPECT_EQ(writes, c.written);
  }
}

TEST(AccessList, AddressesWithoutLeadingZeros) {
  ReachedAccesses reached;
  reached.marks.push_back(AccessMark{0x1ff0, READBYTE, BitUse{}});
  std::string reads;
  std::string writes;
  AccessLists(reached, reads, writes);
  EXPECT_EQ(reads, "$1ff0");
  EXPECT_EQ(writes, "-");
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

}  // namespace
}  // namespace mirva
