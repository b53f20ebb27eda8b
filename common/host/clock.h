// The host clock, as the listing header shows it.
#pragma once

namespace common {

// The local time of the host.
struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

LocalTime CurrentLocalTime();

}  // namespace common
