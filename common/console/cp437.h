// Conversion between the programs' CP437 texts and the host's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace common {

std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a CP437 form are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// Upper case of letters a..z and the CP437 small letters ä ö ü é ñ å ç.
std::string UpperCase(std::string_view cp437);
// Lower case of letters A..Z and the CP437 capitals Ä Ö Ü É Ñ Å Ç.
std::string LowerCase(std::string_view cp437);

}  // namespace common
