// Splitting configuration lines and reading numbers.
#include "mirva/config/config_syntax.h"

#include "common/host/cp437.h"
#include "common/host/text.h"

#include <cstdint>
#include <cstdlib>

namespace mirva {
namespace {

// Turns raw configuration text into usable pieces in three separate steps: settling the encoding
// of a whole file, cutting one line into keyword and values, and reading one value as a number.
// The splitter makes a single pass in which the phase moves from Keyword through Separator to
// Values and never back, with the quote state running beside it. Nothing is kept between calls.
enum class Phase { Keyword, Separator, Values };

bool OnlyOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool IsAscii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The longest leading part that reads as a decimal number; 0 without one.
float DecimalValue(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  // Counts digits on both sides of the point, so ".5" is a number while "-" and "." give 0.
  std::size_t digits = 0;
  while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
  }
  if (digits == 0) return 0.0f;
  std::size_t end = pos;
  if (pos < text.size() && text[pos] == 'e') {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (pos < text.size() && IsDigit(text[pos])) {
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
      // The exponent joins the number only once it has a digit: "2.5e-1" is taken whole, "1e+"
      // ends before the "e" and reads as 1.
      end = pos;
    }
  }
  std::string number(text.substr(0, end));
  return std::strtof(number.c_str(), nullptr);
}

// Hexadecimal or binary digits; a 16-bit value whose first digit is not 0
// counts as negative from 32768 on.
float DigitValue(std::string_view digits, int base) {
  constexpr std::uint64_t kSaturation = std::uint64_t{1} << 40;
  std::uint64_t value = 0;
  for (char ch : digits) {
    int digit = IsDigit(ch) ? ch - '0' : ch - 'a' + 10;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Capped in each round, the value is at most 2^40 before the next multiplication, so 64 bits
    // cannot overflow however many digits follow.
    if (value > kSaturation) value = kSaturation;
  }
  // "$ffff" is 65535 and becomes -1, while "$0ffff" stays 65535. The empty test must come first
  // because front() needs a character.
  if (!digits.empty() && digits.front() != '0' && value >= 32768 && value <= 65535) {
    return static_cast<float>(static_cast<std::int64_t>(value) - 65536);
  }
  return static_cast<float>(value);
}

// The line with every TAB outside double quotes made a blank.
std::string TabsAsBlanks(std::string_view line) {
  std::string result(line);
  bool quoted = false;
  for (char& ch : result) {
    if (ch == '"') quoted = !quoted;
    if (ch == '\t' && !quoted) ch = ' ';
  }
  return result;
}

}  // namespace

ConfigLine SplitConfigLine(std::string_view original) {
  // Owns the characters that the view below points into, so it must outlive the loop.
  const std::string blanked = TabsAsBlanks(original);
  std::string_view line = blanked;
  ConfigLine result;
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return result;
  line.remove_prefix(start);

  std::string current;
  bool quoted = false;
  Phase phase = Phase::Keyword;
  auto append = [&](char ch) {
    if (phase == Phase::Keyword) {
      result.keyword += ch;
    } else {
      current += ch;
      phase = Phase::Values;
    }
  };

  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      phase = Phase::Values;
    } else if (quoted) {
      append(ch);
    } else if (ch == '=' || ch == ' ') {
      // Before the first value, any run of "=" and blanks is one separator; afterwards both are
      // text, so "$10 - $20" stays one value.
      if (phase == Phase::Values) {
        append(ch);
      } else {
        phase = Phase::Separator;
      }
    } else if (ch == ',') {
      result.values.push_back(current);
      current.clear();
      // A comma announces another value, even an empty one: "Org = 5," gives "5" and "".
      phase = Phase::Values;
    } else if (ch == ';' || ch == '\'') {
      break;
    } else {
      append(ch);
    }
  }

  result.keyword = common::LowerCase(result.keyword);
  // "Org =" ends in Separator and so has no values.
  if (phase == Phase::Values) result.values.push_back(current);
  for (std::string& value : result.values) value = common::TrimBlanks(value);
  return result;
}

std::vector<std::string> ConfigTextAsCp437(std::vector<std::string> lines) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  bool utf8 = false;
  for (const std::string& line : lines) {
    if (IsAscii(line)) continue;
    // A single line that is not UTF-8 leaves the whole file unconverted, earlier lines included.
    if (!common::IsUtf8Text(line)) return lines;
    utf8 = true;
  }
  if (!utf8) return lines;
  // Must go before the conversion, or the mark would become a "?" ahead of the first keyword.
  if (!lines.empty() && lines.front().starts_with(kByteOrderMark)) {
    lines.front().erase(0, kByteOrderMark.size());
  }
  for (std::string& line : lines) line = common::Utf8TextToCp437(line);
  return lines;
}

std::optional<float> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Looks at the characters only, so "1-2" also comes here and reads as 1.
  if (OnlyOf(text, "0123456789.e+-")) return DecimalValue(text);

  constexpr std::string_view kHexDigits = "0123456789abcdef";
  constexpr std::string_view kBinaryDigits = "01";
  auto prefixed = [&](std::string_view prefix, std::string_view allowed) {
    return text.starts_with(prefix) && OnlyOf(text.substr(prefix.size()), allowed);
  };
  if (prefixed("$", kHexDigits)) return DigitValue(text.substr(1), 16);
  if (prefixed("&h", kHexDigits)) return DigitValue(text.substr(2), 16);
  if (prefixed("%", kBinaryDigits)) return DigitValue(text.substr(1), 2);
  if (prefixed("&b", kBinaryDigits)) return DigitValue(text.substr(2), 2);
  return std::nullopt;
}

}  // namespace mirva
