// Conversion between the programs' CP437 texts and the host's UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Tab, line feed and carriage return stay control characters; every other
// byte becomes its CP437 glyph.
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a CP437 form are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// The same for a text the user wrote: a character without a CP437 form
// becomes "?", so that the text keeps its length and shows the place.
std::string Utf8TextToCp437(std::string_view utf8);

// Whether the text is well-formed UTF-8 and holds a character outside ASCII:
// such a text was written as UTF-8, any other one is taken as CP437.
bool IsUtf8Text(std::string_view text);

// The UTF-8 form of the glyph a byte shows on the screen, control codes
// included (0x18 is "↑", 0x00 a blank).
std::string Cp437Glyph(char cp437);
// The same glyph added to the end of `out`.
void AppendCp437Glyph(std::string& out, char cp437);
// The CP437 byte of a Unicode character, if it has one.
std::optional<char> Cp437FromCodePoint(char32_t codePoint);

// Upper case of letters a..z and the CP437 small letters ä ö ü é ñ å ç.
std::string UpperCase(std::string_view cp437);
// Lower case of letters A..Z and the CP437 capitals Ä Ö Ü É Ñ Å Ç.
std::string LowerCase(std::string_view cp437);

}  // namespace common
