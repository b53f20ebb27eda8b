// The host clock.
#include "common/host/clock.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Checks loose bounds only, since a running clock gives no exact value to compare with.
TEST(CurrentLocalTime, IsAPlausibleDate) {
  const LocalTime now = CurrentLocalTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LT(now.hundredths, 100);
}

}  // namespace
}  // namespace common
