// Tests of the cross-reference store: the entries of each address as they
// were recorded, with an index of 16-bit places and one of 32-bit places.
#include "mirva/analysis/cross_reference_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mirva {
namespace {

CrossReference From(int from, RefKind kind = RefKind::Jsr) {
  return CrossReference{kind, 0, static_cast<std::uint16_t>(from)};
}

TEST(CrossReferenceStore, EachAddressKeepsTheOrderItsEntriesCameIn) {
  CrossReferenceStore store;
  store.Reset(0x101);
  store.Append(0x40, From(0x300));
  store.Append(0x100, From(0x10, RefKind::ByteRead));
  store.Append(0x40, From(0x100));
  store.Append(0, From(0x20));
  store.Append(0x40, From(0x200));
  EXPECT_EQ(store[0x40], (std::vector<CrossReference>{From(0x300), From(0x100), From(0x200)}));
  EXPECT_EQ(store[0x100], (std::vector<CrossReference>{From(0x10, RefKind::ByteRead)}));
  EXPECT_EQ(store[0], (std::vector<CrossReference>{From(0x20)}));
  EXPECT_TRUE(store[0x41].empty());

  // An edit holds until the next entry comes.
  const auto entries = store.Edit(0x40);
  std::reverse(entries.begin(), entries.end());
  EXPECT_EQ(store[0x40], (std::vector<CrossReference>{From(0x200), From(0x100), From(0x300)}));
  store.Append(0x41, From(0x50));
  EXPECT_EQ(store[0x40], (std::vector<CrossReference>{From(0x300), From(0x100), From(0x200)}));
  EXPECT_EQ(store[0x41], (std::vector<CrossReference>{From(0x50)}));

  store.Reset(0x101);
  EXPECT_TRUE(store[0x40].empty());
}

// From 65,536 entries on the places no longer fit in 16 bits.
TEST(CrossReferenceStore, MoreEntriesThanSixteenBitsCountGiveTheSameViews) {
  constexpr int kAddresses = 0x8000;
  for (const int count : {65535, 65536, 70000}) {
    SCOPED_TRACE(count);
    CrossReferenceStore store;
    store.Reset(kAddresses);
    store.Append(kAddresses - 1, From(1));
    EXPECT_EQ(store[kAddresses - 1].size(), 1u);  // indexed while the log is small
    for (int i = 1; i < count; ++i) store.Append(i % 3 == 0 ? 0x7f : i * 31 % kAddresses, From(i));
    std::vector<std::vector<CrossReference>> expected(kAddresses);
    expected[kAddresses - 1].push_back(From(1));
    for (int i = 1; i < count; ++i) {
      expected[static_cast<std::size_t>(i % 3 == 0 ? 0x7f : i * 31 % kAddresses)].push_back(From(i));
    }
    for (std::size_t address = 0; address < kAddresses; ++address) {
      ASSERT_EQ(store[address], expected[address]) << address;
    }
    std::size_t edited = 0;
    store.EditEach(kAddresses, [&edited](std::span<CrossReference> entries) {
      EXPECT_GT(entries.size(), 1u);
      edited += entries.size();
    });
    EXPECT_GT(edited, static_cast<std::size_t>(count) / 3);
  }
}

}  // namespace
}  // namespace mirva
