// The ways a program leaves its normal flow: the end with an exit code and a
// run-time failure that the run-time error report turns into text.
#pragma once

#include <cstdint>

namespace common {

// "End the program with exit code N": unwinds to main, which returns the code.
struct ProgramEnd {
  int exitCode;
};

// A failure of the host (a file that cannot be written, exhausted memory, ...)
// under the number of the run-time error table; main hands it to the report.
struct RunTimeError {
  int number;
  std::int32_t location = 0;
};

}  // namespace common
