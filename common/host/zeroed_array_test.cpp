// Tests of the arrays that start as zero bytes.
#include "common/host/zeroed_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace common {
namespace {

// Checks that arrays start zeroed, for integers and for a struct whose defaults are zero, and that
// moves hand over the values without leaving two owners.
struct Pair {
  std::uint8_t low = 0;
  std::uint8_t high = 0;
};

TEST(ZeroedArray, StartsAsZeroBytesAndKeepsWhatIsWritten) {
  // 280000 bytes, so the zero check runs across many pages of usual size.
  ZeroedArray<std::uint32_t> words(70000);
  ASSERT_EQ(words.size(), 70000u);
  EXPECT_TRUE(std::all_of(words.begin(), words.end(), [](std::uint32_t w) { return w == 0; }));
  words[0] = 1;
  words[69999] = 0xdeadbeef;
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words.data()[69999], 0xdeadbeefu);

  ZeroedArray<Pair> pairs(3);
  EXPECT_EQ(pairs[2].low, 0);
  EXPECT_EQ(pairs[2].high, 0);
}

TEST(ZeroedArray, AMoveTakesTheValuesAndLeavesAnEmptyArray) {
  ZeroedArray<std::uint16_t> first(5);
  first[4] = 7;
  ZeroedArray<std::uint16_t> second(std::move(first));
  EXPECT_EQ(first.size(), 0u);
  EXPECT_EQ(first.begin(), first.end());
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[4], 7);
  ZeroedArray<std::uint16_t> third(2);
  // Move assignment swaps, so second now holds the old two-element array and frees it at scope
  // end.
  third = std::move(second);
  ASSERT_EQ(third.size(), 5u);
  EXPECT_EQ(third[4], 7);
  // The temporary receives the five values and releases them.
  third = {};
  EXPECT_EQ(third.size(), 0u);
  EXPECT_EQ(ZeroedArray<std::uint16_t>(0).data(), nullptr);
}

}  // namespace
}  // namespace common
