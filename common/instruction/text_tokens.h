// Text replacement shared by the formatter and the asm rewrite of the opcode
// table: operand tokens are found by a plain, case-sensitive search.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Replaces every occurrence of `token`, left to right, by `replacement`.
void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement);

}  // namespace common
