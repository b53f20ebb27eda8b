// Reading symbol files line by line.
#include "common/instruction/symbol_file.h"

#include "common/console/messages.h"
#include "common/host/files.h"
#include "common/host/program_end.h"
#include "common/host/text.h"

#include <array>
#include <set>

namespace common {
namespace {

// Turns the lines of a symbol file into names and values and stops at the first line it cannot
// accept. ReadSymbolFile fetches the lines, ReadSymbols walks them, and ReadSymbolLine cuts one
// line into name, operator and value text, with AfterOperator and ValueOf reading the last two.
// The helpers hand on views into the caller's line and copy nothing until the name enters a
// SymbolDefinition, so the line must outlive the parse. Faults travel back as values;
// ReadSymbolFile alone turns one into a message and a ProgramEnd.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Plain ASCII ranges keep the rule independent of the locale and refuse bytes above 127, whether
// char is signed or not.
bool IsIdentChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Folds the case of `text` only, so `word` must be given in lower case, as the entries of
// kOperators are.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

// What stands between the name and the value: "=" needs no blanks around
// it, the words EQU and .equ are followed by one.
constexpr std::array<std::string_view, 3> kOperators{"=", "equ", ".equ"};

// The rest of the line after the operator; nothing when none follows.
std::optional<std::string_view> AfterOperator(std::string_view text) {
  for (std::string_view op : kOperators) {
    if (!StartsWithWord(text, op)) continue;
    const std::string_view rest = text.substr(op.size());
    // "equ$10" fails here because a word operator needs a blank after it, while "=$10" passes. The
    // result may be an empty view, as for "putchr =", which the caller has to check.
    if (op == "=" || (!rest.empty() && IsBlank(rest[0]))) return SkipBlanks(rest);
  }
  return std::nullopt;
}

// The value of the digits in `base`; nothing for an empty text or another
// character. Values above the limit are kept just above it.
std::optional<std::uint32_t> NumberOf(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char ch : digits) {
    const std::optional<int> digit = HexDigitValue(ch);
    // The base check refuses hex letters in decimal text: in "1f" the f is 15, not below 10.
    if (!digit || *digit >= base) return std::nullopt;
    // Clamping at each digit prevents wrap-around: the value is at most 65536 before the step, so
    // even 65536 * 16 + 15 fits in 32 bits. The loop still runs to the end, so a bad character
    // after an overflow gives nothing rather than a large number.
    value = std::min<std::uint32_t>(value * static_cast<std::uint32_t>(base) +
                                        static_cast<std::uint32_t>(*digit),
                                    kSymbolValueMax + 1);
  }
  return value;
}

// The prefixes are tested before the h suffix, so "0x1h" is read as hex digits "1h" and refused. A
// mark without digits leaves an empty text, which NumberOf refuses too.
std::optional<std::uint32_t> ValueOf(std::string_view text) {
  if (!text.empty() && text[0] == '$') return NumberOf(text.substr(1), 16);
  if (text.size() >= 2 && text[0] == '0' && Lower(text[1]) == 'x') return NumberOf(text.substr(2), 16);
  if (!text.empty() && Lower(text.back()) == 'h') return NumberOf(text.substr(0, text.size() - 1), 16);
  return NumberOf(text, 10);
}

struct LineResult {
  std::optional<SymbolFault> fault;
  std::optional<SymbolDefinition> symbol;  // nothing for an empty or comment line
};

// The order of the checks decides which fault a line with several gets: form first, then name,
// value and range.
LineResult ReadSymbolLine(std::string_view line) {
  const std::size_t comment = line.find(';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  line = WithoutTrailingBlanks(SkipBlanks(line));
  if (line.empty()) return {};
  // Takes a leading digit as well, so that "1putchr = $10" reaches IsSymbolIdent and is reported
  // as Ident, not Syntax.
  std::size_t nameEnd = 0;
  while (nameEnd < line.size() && IsIdentChar(line[nameEnd])) ++nameEnd;
  if (nameEnd == 0) return {SymbolFault::Syntax, {}};
  const std::string_view name = line.substr(0, nameEnd);
  std::string_view rest = SkipBlanks(line.substr(nameEnd));
  if (!rest.empty() && rest[0] == ':') rest = rest.substr(1);
  const std::optional<std::string_view> valueText = AfterOperator(SkipBlanks(rest));
  if (!valueText || valueText->empty()) return {SymbolFault::Syntax, {}};
  for (char ch : *valueText) {
    if (IsBlank(ch)) return {SymbolFault::Syntax, {}};
  }
  if (!IsSymbolIdent(name)) return {SymbolFault::Ident, {}};
  const std::optional<std::uint32_t> value = ValueOf(*valueText);
  if (!value) return {SymbolFault::Value, {}};
  if (*value > kSymbolValueMax) return {SymbolFault::Range, {}};
  return {std::nullopt, SymbolDefinition{std::string(name), *value, 0}};
}

}  // namespace

bool IsSymbolIdent(std::string_view text) {
  if (text.empty() || text.size() > kSymbolIdentMaxLength) return false;
  if (text[0] >= '0' && text[0] <= '9') return false;
  for (char ch : text) {
    if (!IsIdentChar(ch)) return false;
  }
  return true;
}

SymbolContents ReadSymbols(const std::vector<std::string>& lines) {
  SymbolContents contents;
  std::set<std::string, std::less<>> idents;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineResult result = ReadSymbolLine(lines[i]);
    // The short-circuit order matters: the name is entered only for a line that has a symbol and
    // no fault. The set keeps its own copy, so moving the symbol out below does no harm.
    if (!result.fault && result.symbol && !idents.insert(result.symbol->ident).second) {
      result.fault = SymbolFault::Duplicate;
    }
    if (result.fault) {
      contents.failure = SymbolFailure{i + 1, *result.fault};
      // Symbols from the earlier lines stay in the result beside the failure.
      break;
    }
    if (!result.symbol) continue;
    result.symbol->line = i + 1;
    contents.symbols.push_back(std::move(*result.symbol));
  }
  return contents;
}

std::string SymbolFaultText(SymbolFault fault) {
  switch (fault) {
    case SymbolFault::Syntax:
      return "Die Zeile ist keine gueltige Symboldefinition.";
    case SymbolFault::Ident:
      return "Der Name des Symbols ist kein gueltiger Bezeichner.";
    case SymbolFault::Value:
      return "Der Wert des Symbols ist keine gueltige Zahl.";
    case SymbolFault::Range:
      return "Der Wert des Symbols ist groesser als $FFFF.";
    case SymbolFault::Duplicate:
      return "Der Name des Symbols ist schon vergeben.";
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

std::string SymbolLineMessage(std::string_view fileName, std::size_t line,
                              std::string_view faultText) {
  return "Fehler in Zeile " + std::to_string(line) + " der Datei " + std::string(fileName) + ": " +
         std::string(faultText);
}

std::string SymbolFailureMessage(std::string_view fileName, const SymbolFailure& failure) {
  return SymbolLineMessage(fileName, failure.line, SymbolFaultText(failure.fault));
}

std::optional<std::vector<SymbolDefinition>> ReadSymbolFile(Console& console,
                                                            const std::string& fileName,
                                                            int exitCode) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(fileName);
  if (!lines) return std::nullopt;
  SymbolContents contents = ReadSymbols(*lines);
  if (contents.failure) {
    // Ends a line already begun on the console, so the message starts in the first column.
    console.LineEnd();
    PrintWrapped(console, SymbolFailureMessage(fileName, *contents.failure));
    throw ProgramEnd{exitCode};
  }
  // A member is not moved implicitly on return; without std::move the whole vector would be
  // copied.
  return std::move(contents.symbols);
}

}  // namespace common
