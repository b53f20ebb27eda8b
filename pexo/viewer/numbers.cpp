// Reading typed numbers.
#include "pexo/viewer/numbers.h"

#include "common/host/text.h"
#include "pexo/viewer/pexo_state.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace pexo {
namespace {

// Turns typed text into numbers and numbers into addresses. ReadCommandLineNumber reads decimal
// unless AfterHexPrefix finds a prefix; ReadCommandArgument reads hexadecimal unless the text
// starts with "#". Reading stops at the first character that does not fit, so text without a
// number gives 0 and no error.
constexpr int kShortHexDigits = 4;
constexpr std::int64_t kSignBit16 = 0x8000;
constexpr std::int64_t kWord = 0x10000;
// Decimal readings stop growing here; no address or origin comes near it.
constexpr std::int64_t kDecimalLimit = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::optional<std::string_view> AfterHexPrefix(std::string_view text) {
  // A lone "$" gives an empty text, not nothing, and is then read as 0.
  if (text.starts_with('$')) return text.substr(1);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return text.substr(2);
  return std::nullopt;
}

std::int64_t ReadHexNumber(std::string_view text) {
  std::uint32_t value = 0;  // long numbers keep their low 32 bits
  int digits = 0;
  for (char ch : text) {
    const std::optional<int> digit = common::HexDigitValue(ch);
    if (!digit) break;
    value = value * 16 + static_cast<std::uint32_t>(*digit);
    ++digits;
  }
  // The count of typed digits decides, leading zeros included: "8000" gives -32768, but "08000"
  // gives 32768.
  if (digits <= kShortHexDigits && value >= kSignBit16) return value - kWord;
  return value;
}

std::int64_t ReadDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t whole = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Limiting after each digit keeps the 64-bit product from overflowing, however long the number
    // is.
    whole = std::min(whole * 10 + (text[i] - '0'), kDecimalLimit);
  }
  // The fraction only decides the rounding: above a half rounds up, exactly
  // a half rounds to the even neighbour.
  if (i < text.size() && text[i] == '.') {
    ++i;
    const int firstDigit = i < text.size() && IsDigit(text[i]) ? text[i++] - '0' : 0;
    bool moreDigits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) moreDigits = moreDigits || text[i] != '0';
    // "2.5" stays 2, "3.5" becomes 4, and "2.51" becomes 3 because of the further digit.
    const bool aboveHalf = firstDigit > 5 || (firstDigit == 5 && moreDigits);
    const bool exactHalf = firstDigit == 5 && !moreDigits;
    if ((aboveHalf || (exactHalf && whole % 2 == 1)) && whole < kDecimalLimit) ++whole;
  }
  // The sign is applied after rounding, so "-2.5" gives -2 just as "2.5" gives 2.
  return negative ? -whole : whole;
}

std::int64_t ReadCommandLineNumber(std::string_view word) {
  if (const auto digits = AfterHexPrefix(word)) return ReadHexNumber(*digits);
  return ReadDecimalNumber(word);
}

std::int64_t ReadCommandArgument(std::string_view argument) {
  if (argument.starts_with('#')) return ReadDecimalNumber(argument.substr(1));
  return ReadHexNumber(AfterHexPrefix(argument).value_or(argument));
}

int AddressOf(std::int64_t number) { return static_cast<int>(number & kAddressMask); }

}  // namespace pexo
