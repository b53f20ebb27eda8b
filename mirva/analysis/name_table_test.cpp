// Tests of the names of addresses.
#include "mirva/analysis/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mirva {
namespace {

// Copies the table through begin() and end(), so one comparison checks the entries and their
// order.
std::vector<std::pair<int, std::string>> Listed(const NameTable& names) {
  return {names.begin(), names.end()};
}

TEST(NameTable, GivesEachAddressItsLastNameAndListsThemLowestFirst) {
  NameTable names;
  names.Set(0x7ffe, "Ende");
  names.Set(0x10, "Erster");
  names.Set(0x200, "Mitte");
  // Replaces "Erster" in place, so the list below has three entries, not four.
  names.Set(0x10, "Zweiter");
  EXPECT_EQ(names[0x10], "Zweiter");
  EXPECT_EQ(names[0x11], "");
  EXPECT_EQ(names[-1], "");
  EXPECT_EQ(Listed(names), (std::vector<std::pair<int, std::string>>{
                               {0x10, "Zweiter"}, {0x200, "Mitte"}, {0x7ffe, "Ende"}}));
}

TEST(NameTable, AnEmptyNameTakesTheNameAway) {
  NameTable names;
  names.Set(0x20, "");
  names.Set(0x30, "Zaehler");
  names.Set(0x30, "");
  EXPECT_EQ(names[0x30], "");
  // A lookup is empty for a stored empty text too; the listing proves that the entry itself is
  // gone.
  EXPECT_TRUE(Listed(names).empty());
  EXPECT_EQ(names.NextNamed(0), -1);
}

TEST(NameTable, NextNamedIsTheFirstNamedAddressFromTheOneAsked) {
  NameTable names;
  names.Set(0x40, "A");
  names.Set(0x80, "B");
  EXPECT_EQ(names.NextNamed(0), 0x40);
  // The address asked counts itself, so a walk over the names must go on from one past the last
  // hit.
  EXPECT_EQ(names.NextNamed(0x40), 0x40);
  EXPECT_EQ(names.NextNamed(0x41), 0x80);
  EXPECT_EQ(names.NextNamed(0x81), -1);
  names.Clear();
  EXPECT_EQ(names[0x40], "");
  EXPECT_EQ(names.NextNamed(0), -1);
}

}  // namespace
}  // namespace mirva
