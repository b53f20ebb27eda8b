// Text replacement on CP437 texts: a plain, case-sensitive search, used for
// operand tokens, path placeholders and template placeholders alike.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Replaces every occurrence of `token`, left to right, by `replacement`;
// text inserted is not searched again.
void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement);

}  // namespace common
