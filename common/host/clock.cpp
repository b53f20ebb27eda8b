// The host clock.
#include "common/host/clock.h"

#include <chrono>
#include <ctime>

namespace common {

// Reads the system clock once and breaks that single instant into local calendar fields, so the
// hundredths belong to the same second as the rest.
LocalTime CurrentLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec;
  // Whole hundredths, cut off and not rounded: 987 ms gives 98.
  time.hundredths = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return time;
}

}  // namespace common
