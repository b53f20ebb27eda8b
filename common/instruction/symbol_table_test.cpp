// The symbol table: the first definition of an address and of an identifier wins.
#include "common/instruction/symbol_table.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(SymbolTable, TheFirstSymbolOfAnAddressAndOfAnIdentifierWins) {
  SymbolTable table;
  EXPECT_TRUE(table.Add(0x0122, "Init"));
  EXPECT_FALSE(table.Add(0x0122, "Start"));  // the address has a symbol
  EXPECT_FALSE(table.Add(0x0130, "Init"));   // the identifier names $0122
  EXPECT_TRUE(table.Add(0x0130, "init"));    // letter case counts
  ASSERT_NE(table.At(0x0122), nullptr);
  EXPECT_EQ(*table.At(0x0122), "Init");
  EXPECT_EQ(table.At(0x0123), nullptr);
  EXPECT_TRUE(table.HasIdent("init"));
  EXPECT_FALSE(table.HasIdent("Start"));
  ASSERT_EQ(table.ByAddress().size(), 2u);
  EXPECT_EQ(table.ByAddress().begin()->first, 0x0122);
}

TEST(AutomaticLabel, IsAnLAndFourLowerCaseHexDigits) {
  EXPECT_EQ(AutomaticLabel(0x19a9), "l19a9");
  EXPECT_EQ(AutomaticLabel(0), "l0000");
  EXPECT_TRUE(IsAutomaticLabelOf("l19a9", 0x19a9));
  EXPECT_FALSE(IsAutomaticLabelOf("l19a9", 0x19aa));
  EXPECT_TRUE(IsAutomaticLabelForm("l19a9"));
  EXPECT_FALSE(IsAutomaticLabelForm("L19a9"));
  EXPECT_FALSE(IsAutomaticLabelForm("l19A9"));
  EXPECT_FALSE(IsAutomaticLabelForm("l19a"));
  EXPECT_FALSE(IsAutomaticLabelForm("l19a9x"));
  EXPECT_FALSE(IsAutomaticLabelForm("l19g9"));
}

}  // namespace
}  // namespace common
