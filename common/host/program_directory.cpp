// The directory of the running program, and the host clock.
#include <chrono>
#include <climits>
#include <ctime>
#include <string>
#include <unistd.h>

#include "common/console/cp437.h"
#include "common/host/files.h"

namespace common {

// Cuts the path behind /proc/self/exe after its last slash to get the program's directory, and
// splits the system clock's time into local calendar fields. The directory is empty when it is the
// current one or the link cannot be read.
std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string candidate = program.substr(0, slash + 1);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) != nullptr) {
    std::string current = cwd;
    // The candidate ends in a slash, so the current directory needs one too before they can
    // compare equal.
    if (current.empty() || current.back() != '/') current += '/';
    if (current == candidate) return {};
  }
  return Utf8ToCp437(candidate);
}

LocalTime CurrentLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // time_t holds whole seconds; the remainder supplies the hundredths.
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
  // Integer division drops the last digit: 987 ms gives 98.
  time.hundredths = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return time;
}

}  // namespace common
