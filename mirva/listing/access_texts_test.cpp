// The texts of a read/write section: the access lists and their lines.
#include "mirva/listing/access_texts.h"

#include "common/instruction/formatter.h"
#include "mirva/analysis/attributes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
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
  AccessLineWriter writer;  // one for all, as the listing keeps one
  for (const auto& c : cases) {
    ReachedAccesses reached;
    for (const auto& a : c.accesses) {
      reached.marks.push_back(AccessMark{a.address, a.attr, BitUse{a.bitsRead, a.bitsWritten}});
    }
    std::sort(reached.marks.begin(), reached.marks.end(),
              [](const AccessMark& a, const AccessMark& b) { return a.address < b.address; });
    reached.registers = RegisterUse{c.readsA, c.writesA, c.readsX, c.writesX};
    const AccessTexts texts = writer.Write(reached);
    EXPECT_EQ(ListOfLines(texts.readLines), c.read);
    EXPECT_EQ(ListOfLines(texts.writeLines), c.written);
  }
}

TEST(AccessList, AddressesWithoutLeadingZeros) {
  ReachedAccesses reached;
  for (const int address : {0x0, 0xf, 0x10, 0xff, 0x100, 0xfff, 0x1000, 0x1ff0, 0x1ff1, 0xffff}) {
    // one side each of the neighbours, so that none of them make a run
    const bool read = address == 0x10 || address == 0x100 || address == 0x1000 || address == 0x1ff1;
    reached.marks.push_back(read ? AccessMark{address, READBIT, BitUse{0x80, 0}}
                                 : AccessMark{address, WRITEBYTE, BitUse{}});
  }
  AccessLineWriter writer;
  const AccessTexts texts = writer.Write(reached);
  EXPECT_EQ(texts.readLines, ";      read : $10(%10000000),$100(%10000000),$1000(%10000000),\r\n"
                             ";             $1ff1(%10000000)\r\n");
  EXPECT_EQ(texts.writeLines, ";      write: $0,$f,$ff,$fff,$1ff0,$ffff\r\n");
}

// Bit reads of mask 1 at the addresses, then byte reads of the run given.
ReachedAccesses BitsThenRun(std::vector<int> bits, int runFirst, int runLast) {
  ReachedAccesses reached;
  for (const int address : bits) reached.marks.push_back(AccessMark{address, READBIT, BitUse{1, 0}});
  for (int address = runFirst; address <= runLast; ++address) {
    reached.marks.push_back(AccessMark{address, READBYTE, BitUse{}});
  }
  return reached;
}

TEST(AccessLines, ItemsGoOnWhileTheirCommaComesWithinTheWidth) {
  const std::string lead = ";      read : ";
  const std::string blanks = ";" + std::string(13, ' ');
  struct Case {
    const char* name;
    ReachedAccesses reached;
    std::string readLines;
  };
  const Case cases[] = {
      {"continuation lines start in column 15", BitsThenRun({0x100, 0x101, 0x102, 0x103, 0x104}, 1, 0),
       lead + "$100(%00000001),$101(%00000001),$102(%00000001),\r\n" + blanks +
           "$103(%00000001),$104(%00000001)\r\n"},
      // the run's end brings the line to 59 characters: it fits
      {"run to 59", BitsThenRun({0x100, 0x101, 0x102}, 0x1100, 0x1101),
       lead + "$100(%00000001),$101(%00000001),$102(%00000001),$1100-$1101\r\n"},
      // to 60: the run, written as "$1100" first, goes to the next line
      {"run to 60", BitsThenRun({0x100, 0x101, 0x1000}, 0x1100, 0x1101),
       lead + "$100(%00000001),$101(%00000001),$1000(%00000001),\r\n" + blanks + "$1100-$1101\r\n"},
  };
  AccessLineWriter writer;
  for (const auto& c : cases) {
    const AccessTexts texts = writer.Write(c.reached);
    EXPECT_EQ(texts.readLines, c.readLines) << c.name;
    EXPECT_EQ(texts.writeLines, ";      write: -\r\n") << c.name;
  }
}

// The lines of random accesses break where the list chunks of the comma
// list they hold end.
TEST(AccessLines, BreakWhereTheListChunksEnd) {
  std::mt19937 random(21);
  AccessLineWriter writer;
  constexpr std::uint16_t kAccessBits[] = {READBYTE, WRITEBYTE, READBIT, WRITEBIT};
  for (int round = 0; round < 300; ++round) {
    ReachedAccesses reached;
    int address = static_cast<int>(random() % 0x30);
    const int marks = static_cast<int>(random() % 400);
    for (int i = 0; i < marks && address <= 0xFFFF; ++i) {
      std::uint16_t bits = 0;
      for (const std::uint16_t bit : kAccessBits) {
        if (random() % 3 == 0) bits |= bit;
      }
      reached.marks.push_back(AccessMark{address, bits, BitUse{static_cast<std::uint8_t>(random()),
                                                               static_cast<std::uint8_t>(random())}});
      address += random() % 4 == 0 ? 1 + static_cast<int>(random() % 0x400) : 1;
    }
    reached.registers = RegisterUse{random() % 2 == 0, random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
    const AccessTexts texts = writer.Write(reached);
    for (const auto& [label, lines] : {std::pair{"read ", texts.readLines}, std::pair{"write", texts.writeLines}}) {
      std::string list = ListOfLines(lines);
      std::string expected;
      std::string lead = std::string(";      ") + label + ": ";
      do {
        expected += lead + common::TakeListChunk(list, 60) + "\r\n";
        lead = ";" + std::string(13, ' ');
      } while (!list.empty());
      ASSERT_EQ(lines, expected) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace mirva
