// The attribute lists of the status display and the debug listing.
#include "mirva/debug/status_lists.h"

#include "common/host/cp437.h"
#include "common/instruction/formatter.h"

#include <algorithm>

namespace mirva {
namespace {

// The last address a list scans: MaxAddr, as far as the tables reach.
int LastListedAddress(const MirvaState& state) {
  const int lastIndex =
      static_cast<int>(std::min(state.attributes.size(), state.bitUse.size())) - 1;
  return std::min(state.settings.maxAddr, lastIndex - 1);
}

bool Carries(const MirvaState& state, int address, std::uint16_t attribute) {
  return (state.attributes[static_cast<std::size_t>(address)] & attribute) != 0;
}

void AppendItem(std::string& list, const std::string& item) {
  if (!list.empty()) list += ',';
  list += item;
}

// The name of a single attribute bit.
std::string_view NameOf(std::uint16_t attribute) {
  for (const AttributeBit& bit : kAttributeBits) {
    if (bit.mask == attribute) return bit.name;
  }
  return {};
}

}  // namespace

std::string RangeList(const MirvaState& state, std::uint16_t attribute) {
  const int last = LastListedAddress(state);
  std::string list;
  for (int start = 0; start <= last; ++start) {
    if (!Carries(state, start, attribute)) continue;
    int end = start;
    while (end <= last && Carries(state, end + 1, attribute)) ++end;
    std::string item = "$" + common::HexText(start);
    if (end != start) item += "-$" + common::HexText(end);
    AppendItem(list, item);
    start = end;
  }
  return common::LowerCase(list);
}

std::string BitList(const MirvaState& state, std::uint16_t attribute, int maskIndex) {
  const int last = LastListedAddress(state);
  std::string list;
  for (int address = 0; address <= last; ++address) {
    if (!Carries(state, address, attribute)) continue;
    const BitUse& use = state.bitUse[static_cast<std::size_t>(address)];
    AppendItem(list, "$" + common::HexText(address) + "(%" +
                         common::BinDigits(maskIndex == 0 ? use.read : use.written, 8) + ")");
  }
  return common::LowerCase(list);
}

std::string AttributeLabel(const AttributeRow& row) {
  std::size_t width = 0;
  for (const AttributeRow& other : kAttributeRows) {
    if (other.group == row.group) width = std::max(width, NameOf(other.attribute).size());
  }
  std::string label(NameOf(row.attribute));
  label.resize(width, ' ');
  return label + ": ";
}

std::string AttributeList(const MirvaState& state, const AttributeRow& row) {
  switch (row.form) {
    case ListForm::Ranges:
      return RangeList(state, row.attribute);
    case ListForm::BitsRead:
      return BitList(state, row.attribute, 0);
    case ListForm::BitsWritten:
      return BitList(state, row.attribute, 1);
  }
  return {};
}

}  // namespace mirva
