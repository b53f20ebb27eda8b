// The interval at which a terminal is looked at while a program runs: what
// was typed is read, and what was written is shown, at most every 20 ms. A
// poll in between finds only keys already read, so a run that polls between
// its steps spends its time on the steps, and a key is still seen, and the
// screen changes, long before a user could tell.
#pragma once

#include <time.h>

#include <chrono>

namespace common {

// Due at the first call, then once the interval since the last due call is
// over. It reads the coarse monotonic clock, which costs a few nanoseconds:
// the polls come after every section of a listing.
class PollTimer {
 public:
  static constexpr std::chrono::milliseconds kInterval{20};

  bool Due() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const std::chrono::nanoseconds time = std::chrono::seconds(now.tv_sec) +
                                          std::chrono::nanoseconds(now.tv_nsec);
    if (started_ && time - last_ < kInterval) return false;
    started_ = true;
    last_ = time;
    return true;
  }

 private:
  bool started_ = false;
  std::chrono::nanoseconds last_{};
};

}  // namespace common
