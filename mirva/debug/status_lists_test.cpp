// The attribute lists: runs of addresses, bit masks, the row table.
#include "mirva/debug/status_lists.h"

#include "mirva/analysis/analysis_test_fixture.h"

#include <gtest/gtest.h>

namespace mirva {
namespace {

using analysis_test::AnalysisFixture;

constexpr Recording kKeepAll{};

// Both ends are included, so equal ends mark a single address.
void Mark(MirvaState& state, int first, int last, std::uint16_t attribute) {
  for (int address = first; address <= last; ++address) SetBits(state, address, attribute);
}

TEST(RangeList, RunsOfAddressesInLowerCaseHexWithoutLeadingZeros) {
  struct Case {
    std::vector<std::pair<int, int>> runs;
    std::string expected;
  };
  // Each case lists the runs to mark and the text expected. Single addresses, pairs and longer
  // runs are covered, as is address 0, which must appear as "$0" although leading zeros are
  // dropped.
  const std::vector<Case> cases = {
      {{}, ""},
      {{{5, 5}}, "$5"},
      {{{5, 6}}, "$5-$6"},
      {{{0x80, 0xff}, {0x1000, 0x1000}}, "$80-$ff,$1000"},
      {{{0, 0}, {2, 3}, {0xabc, 0xabc}}, "$0,$2-$3,$abc"},
      // A run at MaxAddr ends in the extra element MaxAddr + 1.
      {{{0x1ffe, 0x2000}}, "$1ffe-$2000"},
      {{{0x1fff, 0x2000}}, "$1fff-$2000"},
      // The extra element alone starts no run.
      {{{0x2000, 0x2000}}, ""},
  };
  for (const Case& c : cases) {
    AnalysisFixture f;
    for (const auto& [first, last] : c.runs) Mark(f.state(), first, last, STRING);
    Mark(f.state(), 0, 0x2000, CODE);  // another bit does not count
    EXPECT_EQ(RangeList(f.state(), STRING), c.expected) << c.expected;
  }
}

TEST(RangeList, ARunEndsAtTheExtraElementOfASmallAddressSpace) {
  // With 0xff as the highest address, 0x100 is the extra element, so the run must end there and
  // not at 0xff.
  AnalysisFixture f(0xff);
  Mark(f.state(), 0xf0, 0x100, EXCLUDE);
  EXPECT_EQ(RangeList(f.state(), EXCLUDE), "$f0-$100");
}

TEST(BitList, EveryAddressWithItsMaskOfBitsReadOrWritten) {
  AnalysisFixture f;
  // Bit 3 makes the mask 00001000. The same address is also written at bit 7, which must appear
  // only in the other list.
  MarkBitRead(f.state(), 0x40, 3, 0x100, kKeepAll);  // BRSET 3,$40
  MarkBitWritten(f.state(), 0x40, 7, 0x102, kKeepAll);
  MarkBitRead(f.state(), 0x41, 0, 0x104, kKeepAll);
  MarkBitRead(f.state(), 0x41, 1, 0x106, kKeepAll);
  MarkBitWritten(f.state(), 0xab, 0, 0x108, kKeepAll);
  // The two reads of $41, bits 0 and 1, combine into one mask, 00000011.
  EXPECT_EQ(BitList(f.state(), READBIT, 0), "$40(%00001000),$41(%00000011)");
  EXPECT_EQ(BitList(f.state(), WRITEBIT, 1), "$40(%10000000),$ab(%00000001)");
  // No address carries this bit, so the list stays empty although masks are set.
  EXPECT_EQ(BitList(f.state(), BYTETABLE, 0), "");
}

}  // namespace
}  // namespace mirva
