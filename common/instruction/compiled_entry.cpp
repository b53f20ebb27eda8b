// Taking an opcode-table entry apart: the digit slots its tokens leave,
// found as the replacement of the tokens one after the other finds them, and
// the operands that name an address.
#include "common/instruction/compiled_entry.h"

#include "common/instruction/instruction_set.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace common {
namespace {

// Stands in the text for a replaced character while the slots are found.
// Like the hex digits the formatter writes (lower case), it never forms a
// token.
constexpr char kReplaced = '0';

// The token each kind of slot replaces.
constexpr std::string_view TokenOf(TokenValue value) {
  switch (value) {
    case TokenValue::Direct: return "AA";
    case TokenValue::Displacement: return "NB";
    case TokenValue::Target: return "NBNB";
    case TokenValue::Extended: return "BBBB";
    case TokenValue::Offset16: return "CCCC";
  }
  return {};
}

// Most entries have up to this many digit slots.
constexpr std::size_t kUsualDigitSlots = 4;

// The instruction byte that the first occurrence of a token selects.
long TokenByteIndex(std::size_t firstOccurrence) { return static_cast<long>(firstOccurrence / 2); }

// The digit slots of the tokens, in the order the tokens are replaced: each
// replacement works on the text the earlier ones left, so a token that
// shares letters with one replaced before it (the "NB" of "NBBBB") is no
// longer there. The replacements are made in the entry's text itself and
// undone, slot by slot, when the finder goes.
class SlotFinder {
 public:
  explicit SlotFinder(CompiledEntry& entry) : entry_(entry), work_(entry.text) {}
  ~SlotFinder() {
    for (const DigitSlot& slot : entry_.digits) {
      const std::string_view token = TokenOf(slot.value);
      std::copy(token.begin(), token.end(), work_.begin() + static_cast<std::ptrdiff_t>(slot.at));
    }
  }
  SlotFinder(const SlotFinder&) = delete;
  SlotFinder& operator=(const SlotFinder&) = delete;

  // The first occurrence, or npos.
  std::size_t Find(std::string_view token) const { return work_.find(token); }

  void Replace(std::size_t at, std::size_t length, TokenValue value) {
    // Room for the few slots an entry has, made once.
    if (entry_.digits.empty()) entry_.digits.reserve(kUsualDigitSlots);
    entry_.digits.push_back({at, static_cast<int>(length), value});
    std::fill_n(work_.begin() + static_cast<std::ptrdiff_t>(at), length, kReplaced);
  }

  // Every occurrence from `first` (the first one) on.
  void ReplaceAll(std::string_view token, TokenValue value, std::size_t first) {
    for (std::size_t at = first; at != std::string::npos;
         at = work_.find(token, at + token.size())) {
      Replace(at, token.size(), value);
    }
  }

 private:
  CompiledEntry& entry_;
  std::string& work_;
};

void FindDigitSlots(CompiledEntry& entry) {
  SlotFinder finder(entry);
  if (const std::size_t p = finder.Find("AA"); p != std::string::npos) {
    entry.directByte = TokenByteIndex(p);
    finder.ReplaceAll("AA", TokenValue::Direct, p);
  }
  if (const std::size_t p = finder.Find("NB"); p != std::string::npos) {
    entry.displacementByte = TokenByteIndex(p);
    finder.Replace(p, 2, TokenValue::Displacement);
    finder.ReplaceAll("NBNB", TokenValue::Target, finder.Find("NBNB"));
  }
  if (const std::size_t p = finder.Find("BBBB"); p != std::string::npos) {
    entry.extendedByte = TokenByteIndex(p);
    finder.ReplaceAll("BBBB", TokenValue::Extended, p);
  }
  if (const std::size_t p = finder.Find("CCCC"); p != std::string::npos) {
    entry.offsetByte = TokenByteIndex(p);
    finder.ReplaceAll("CCCC", TokenValue::Offset16, p);
  }
}

// An operand token of the opcode table with the prefix that stands before
// it in the plain table ("$") or after the asm rewrite ("l", "l00", "o").
struct OperandToken {
  std::string_view text;
  TokenValue value;
};
constexpr std::array<OperandToken, 9> kOperandTokens{{
    {"$NBNB", TokenValue::Target},
    {"lNBNB", TokenValue::Target},
    {"$BBBB", TokenValue::Extended},
    {"lBBBB", TokenValue::Extended},
    {"$CCCC", TokenValue::Offset16},
    {"oCCCC", TokenValue::Offset16},
    {"l00AA", TokenValue::Direct},
    {"$AA", TokenValue::Direct},
    {"oAA", TokenValue::Direct},
}};

// What an operand token names; nothing for the direct token of an
// immediate, which is a value.
std::optional<OperandKind> KindOf(TokenValue value, Mode mode) {
  switch (value) {
    case TokenValue::Target: return OperandKind::Target;
    case TokenValue::Extended: return OperandKind::Address;
    case TokenValue::Offset16: return OperandKind::Offset16;
    case TokenValue::Direct:
    case TokenValue::Displacement: break;
  }
  switch (mode) {
    case Mode::Immediate: return std::nullopt;
    case Mode::Indexed8: return OperandKind::Offset8;
    default: return OperandKind::Address;
  }
}

// The operands in the operand region, left to right: from its first blank to
// its comment, the tokens as the entry holds them.
void FindOperands(CompiledEntry& entry, Mode mode) {
  const std::string& text = entry.text;
  entry.operandStart = text.find(' ');
  if (entry.operandStart == std::string::npos) return;
  entry.comment = text.find(';', entry.operandStart);
  entry.operandEnd = entry.comment == std::string::npos ? text.size() : entry.comment;
  for (std::size_t i = entry.operandStart; i < entry.operandEnd;) {
    // Every token begins with one of these.
    const char c = text[i];
    if (c != '$' && c != 'l' && c != 'o') {
      ++i;
      continue;
    }
    const OperandToken* token = nullptr;
    for (const OperandToken& candidate : kOperandTokens) {
      if (c == candidate.text[0] && text.compare(i, candidate.text.size(), candidate.text) == 0) {
        token = &candidate;
        break;
      }
    }
    if (token == nullptr) {
      ++i;
      continue;
    }
    if (const auto kind = KindOf(token->value, mode)) {
      entry.operands.push_back({i, token->text.size(), token->value, *kind});
    }
    i += token->text.size();
  }
}

}  // namespace

int InstructionLength(std::string_view line) {
  const std::size_t blank = line.find(' ');
  return blank == std::string_view::npos ? 0 : static_cast<int>(blank / 2);
}

CompiledEntry CompileEntry(std::string text, int opcode) {
  CompiledEntry entry;
  entry.text = std::move(text);
  entry.length = InstructionLength(entry.text);
  FindDigitSlots(entry);
  FindOperands(entry, FactsOf(opcode).mode);
  return entry;
}

}  // namespace common
