// The table of run-time error numbers with their English and German texts.
#pragma once

#include <string_view>

namespace common {

struct RunTimeErrorText {
  int number;
  std::string_view english;
  std::string_view german;  // CP437
};

// The row of the number; numbers not in the table get "Undefined Error".
const RunTimeErrorText& LookUpRunTimeError(int number);

}  // namespace common
