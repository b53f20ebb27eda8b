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

// Blanks and TABs are white space; double quotes protect text (a TAB in
// them stays a TAB); ";" and "'" start a comment.
ConfigLine SplitConfigLine(std::string_view line);

// The lines of a configuration file as CP437 texts: a file written as UTF-8
// is turned into CP437 (a character CP437 lacks becomes "?", a leading byte
// order mark is dropped); any other file is CP437 already.
std::vector<std::string> ConfigTextAsCp437(std::vector<std::string> lines);

// Decimal with sign, fraction and exponent, "$"/"&h" hexadecimal and
// "%"/"&b" binary, as a single-precision value. Expects lower case.
std::optional<float> ParseNumber(std::string_view text);

}  // namespace mirva
