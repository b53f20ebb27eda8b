// Small helpers on CP437 texts: replacement by a plain, case-sensitive search
// (operand tokens, path placeholders, template placeholders), trimming, and
// the value of a hexadecimal digit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Replaces every occurrence of `token`, left to right, by `replacement`;
// text inserted is not searched again.
void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement);

// The text without its leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// The value of a hexadecimal digit, 0..9, A..F or a..f; nothing for any
// other character.
std::optional<int> HexDigitValue(char ch);

}  // namespace common
