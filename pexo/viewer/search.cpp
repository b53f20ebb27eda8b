// The search command.
#include "pexo/viewer/search.h"

#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "pexo/viewer/navigation.h"
#include "pexo/viewer/numbers.h"

#include <algorithm>

namespace pexo {
namespace {

// Turns a typed search argument into bytes, looks for them in the image and moves both windows to
// the match. Search takes the argument or the remembered text, ReadSearchPattern splits it into
// hex words and quoted texts, and FindBytes compares the result address by address. The outcome
// goes to state.pendingMessage.
constexpr char kQuote = '"';

bool AppendHexWord(std::string_view typed, std::vector<std::uint8_t>& bytes) {
  const std::string_view word = AfterHexPrefix(typed).value_or(typed);
  // A lone digit is a byte of its own ("a" gives 0a), but a longer odd word such as "a61" is
  // refused, as its digits do not pair up.
  if (word.empty() || (word.size() > 2 && word.size() % 2 != 0)) return false;
  // Collected apart, so that a bad digit late in the word leaves `bytes` untouched.
  std::vector<std::uint8_t> read;
  for (std::size_t i = 0; i < word.size(); i += 2) {
    int value = 0;
    for (std::size_t k = i; k < std::min(i + 2, word.size()); ++k) {
      const std::optional<int> digit = common::HexDigitValue(word[k]);
      if (!digit) return false;
      value = value * 16 + *digit;
    }
    read.push_back(static_cast<std::uint8_t>(value));
  }
  bytes.insert(bytes.end(), read.begin(), read.end());
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadSearchPattern(std::string_view argument,
                                                           std::string& bad) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (i < argument.size()) {
    if (argument[i] == ' ') {
      ++i;
    } else if (argument[i] == kQuote) {
      // Without a closing quote, find gives npos and the minimum the argument's end: for "ab
      // behind an opening quote, close is 3, two characters are taken and i becomes 4, which ends
      // the loop.
      const std::size_t close = std::min(argument.find(kQuote, i + 1), argument.size());
      for (char ch : argument.substr(i + 1, close - i - 1)) bytes.push_back(static_cast<std::uint8_t>(ch));
      i = close + 1;
    } else {
      // A quote ends a hex word as a blank does, so a text may follow it directly.
      const std::size_t end = std::min(argument.find_first_of(" \"", i), argument.size());
      const std::string_view word = argument.substr(i, end - i);
      if (!AppendHexWord(word, bytes)) {
        bad = word;
        return std::nullopt;
      }
      i = end;
    }
  }
  // Blanks alone or an empty pair of quotes give no bytes; such a pattern would match in FindBytes
  // at the first address tried.
  if (bytes.empty()) {
    bad = argument;
    return std::nullopt;
  }
  return bytes;
}

std::optional<int> FindBytes(const common::MemoryImage& image,
                             const std::vector<std::uint8_t>& bytes, int from) {
  for (int step = 0; step < common::kPexoSpace; ++step) {
    const int start = (from + step) & kAddressMask;
    std::size_t k = 0;
    // Both the start and each compared address are masked, so a match that starts at $7FFF has its
    // second byte at $0000.
    while (k < bytes.size() &&
           common::ImageByte(image, (start + static_cast<int>(k)) & kAddressMask) == bytes[k]) {
      ++k;
    }
    if (k == bytes.size()) return start;
  }
  return std::nullopt;
}

void Search(PexoState& state, std::string_view argument) {
  const std::string text = argument.empty() ? state.lastSearch : std::string(argument);
  if (text.empty()) {
    state.pendingMessage = "kein Suchbegriff gemerkt";
    return;
  }
  std::string bad;
  const auto bytes = ReadSearchPattern(text, bad);
  if (!bytes) {
    state.pendingMessage = "ungueltiger Suchbegriff: " + bad;
    return;
  }
  // Kept before the search runs: a pattern that is not found can be repeated, while an unreadable
  // one leaves the former text in place.
  state.lastSearch = text;
  // Starting one byte further on keeps a repeated search from stopping first at the dump address
  // itself.
  const std::optional<int> found = FindBytes(state.image, *bytes, Wrapped(state.dumpAddress + 1));
  if (!found) {
    state.pendingMessage = "nicht gefunden: " + text;
    return;
  }
  ShowDumpAt(state, *found);
  ShowUnassembleAt(state, *found);
  state.pendingMessage = "gefunden bei $" + common::HexDigits(*found, 4);
}

bool InSearchText(std::string_view textBefore) {
  const std::string trimmed = common::TrimBlanks(textBefore);
  if (trimmed.size() < 2 || trimmed[0] != 's' || trimmed[1] != ' ') return false;
  // An odd number of quotes means that the last one is still open.
  return std::count(trimmed.begin(), trimmed.end(), kQuote) % 2 == 1;
}

}  // namespace pexo
