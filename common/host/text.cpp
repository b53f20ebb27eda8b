// Replacement, trimming and hexadecimal digits of CP437 texts.
#include "common/host/text.h"

namespace common {

// Edits and reads texts byte by byte: replacement works in place, while trimming returns a new
// string.
void ReplaceAll(std::string& text, std::string_view token, std::string_view replacement) {
  std::size_t position = text.find(token);
  while (position != std::string::npos) {
    text.replace(position, token.size(), replacement);
    // Searching resumes behind the inserted text, so three backslashes with pairs made single
    // become two, not one.
    position = text.find(token, position + replacement.size());
  }
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  // For "  ab " first is 2 and last is 3, giving length 2.
  return std::string(text.substr(first, last - first + 1));
}

std::optional<int> HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return std::nullopt;
}

}  // namespace common
