// The text level of a configuration line: splitting it into keyword and
// values, and reading the number forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

struct ConfigLine {
  std::string keyword;              // lower-cased; empty for a line without one
  std::vector<std::string> values;  // blanks trimmed; empty ones included
};

// Only blanks are white space; double quotes protect text; ";" and "'"
// start a comment.
ConfigLine SplitConfigLine(std::string_view line);

// Decimal with sign, fraction and exponent, "$"/"&h" hexadecimal and
// "%"/"&b" binary, as a single-precision value. Expects lower case.
std::optional<float> ParseNumber(std::string_view text);

}  // namespace mirva
