// Numbers as the user types them: on the command line decimal or "$" and
// hexadecimal digits, in commands hexadecimal digits or "#" and decimal
// digits; in both places "$" or "0x" before hexadecimal digits as well. Each
// reading takes the longest valid number at the start of the text and gives
// 0 when there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pexo {

// Hexadecimal digits; four digits or fewer with the top bit set are a
// negative 16-bit value ($FFFF is -1), longer numbers are positive.
std::int64_t ReadHexNumber(std::string_view text);
// An optional sign, digits and an optional fraction, rounded to the nearest
// integer (a half to the even neighbour).
std::int64_t ReadDecimalNumber(std::string_view text);

// The text behind a leading "$" or "0x" (either case of the x), which mark
// a hexadecimal number wherever numbers are typed; nothing without one.
std::optional<std::string_view> AfterHexPrefix(std::string_view text);

// A word of the command line: "$" or "0x" starts a hexadecimal number.
std::int64_t ReadCommandLineNumber(std::string_view word);
// A command's argument: "#" starts a decimal number, anything else is read
// as hexadecimal digits, behind a "$" or "0x" if there is one.
std::int64_t ReadCommandArgument(std::string_view argument);

// A number taken as an address: its unsigned 16-bit value modulo $8000, so a
// negative reading never becomes a negative address ($FFFF gives $7FFF).
int AddressOf(std::int64_t number);

}  // namespace pexo
