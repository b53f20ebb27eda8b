// The copy of the listing that the call graph and the page are made from.
#include "mirva/listing/listing_copy.h"

#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <utility>

namespace mirva {

void ListingCopy::RecordWritten(const ListingLine& line, std::string_view formatted) {
  pending_ = CopiedLine{};
  pending_.record = true;
  pending_.address = line.address;
  pending_.textColumn = formatted.size() - line.comment.size() - line.text.size();
  for (const ListingOperand& operand : line.operands) {
    pending_.operands.push_back(
        NamedAddress{pending_.textColumn + operand.at, operand.length, operand.value});
  }
  const auto last = formatted.find_last_not_of(' ');
  pending_.text = formatted.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

void ListingCopy::LineWritten(std::string_view text) {
  // The record's line is the next one written, unless it was an empty line
  // that followed another.
  if (pending_.record && !pending_.text.empty() && pending_.text == text) {
    lines_.push_back(std::move(pending_));
  } else {
    CopiedLine line;
    line.text = text;
    lines_.push_back(std::move(line));
  }
  pending_ = CopiedLine{};
}

void ListingCopy::SectionBegun(int address, std::string_view kind) {
  // The walk goes up through the address space, so a section of an address
  // already seen is the same section again.
  if (!sections_.empty() && sections_.back().address >= address) return;
  sections_.push_back(SectionStart{address, std::string(kind), lines_.size()});
}

std::string_view ListingCopy::SectionKind(int address) const {
  const auto found = std::lower_bound(
      sections_.begin(), sections_.end(), address,
      [](const SectionStart& section, int wanted) { return section.address < wanted; });
  if (found == sections_.end() || found->address != address) return {};
  return found->kind;
}

const RoutineAccesses* ListingCopy::Accesses(int entry) const {
  const auto found = accesses_.find(entry);
  return found == accesses_.end() ? nullptr : &found->second;
}

std::string_view NameTitle(const MirvaState& state, int address) {
  std::string_view name = state.names[address];
  // "|" starts a new line, a line "-" is a separator.
  while (!name.empty()) {
    const auto bar = name.find('|');
    const std::string_view part = name.substr(0, bar);
    if (!part.empty() && part != "-") return part;
    if (bar == std::string_view::npos) break;
    name.remove_prefix(bar + 1);
  }
  return {};
}

std::string_view SectionName(const MirvaState& state, int address) {
  if (state.settings.symbols.IsOn()) {
    if (const std::string* symbol = state.annotations.symbols.At(address)) return *symbol;
  }
  return NameTitle(state, address);
}

std::string KindWithoutAddress(std::string_view kind) {
  constexpr std::size_t kAddressLength = 6;  // " $" and four digits
  if (kind.size() > kAddressLength && kind.substr(kind.size() - kAddressLength, 2) == " $") {
    kind.remove_suffix(kAddressLength);
  }
  return std::string(kind);
}

}  // namespace mirva
