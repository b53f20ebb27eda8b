// The attribute lists of the status display and the debug listing.
#include "mirva/debug/status_lists.h"

#include "common/host/cp437.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mirva {
namespace {

// The last address a list scans: MaxAddr, as far as the tables reach.
int LastListedAddress(const MirvaState& state) {
  // The shorter table sets the limit, since a list may read both at the same address.
  const int lastIndex =
      static_cast<int>(std::min(state.attributes.size(), state.bitUse.size())) - 1;
  // One element is held back because a run looks at the address after the last one. With 0x2001
  // elements and MaxAddr 0x1fff, both limits are 0x1fff and element 0x2000 stays readable. Empty
  // tables give -2, so the loops over addresses do not run.
  return std::min(state.settings.maxAddr, lastIndex - 1);
}

// Does no range check: the address must lie between 0 and the last listed address + 1.
bool Carries(const MirvaState& state, int address, std::uint16_t attribute) {
  return (state.attributes[static_cast<std::size_t>(address)] & attribute) != 0;
}

void AppendItem(std::string& list, const std::string& item) {
  if (!list.empty()) list += ',';
  list += item;
}

// Lower-case hexadecimal digits without leading zeros.
void AppendHex(std::string& list, int value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto v = static_cast<unsigned>(value);
  // Starts at the top digit of 32 bits and skips zero digits, but stops at shift 0, so 0 still
  // gives "0". For 0xabc the skipping ends at shift 8, and the digits a, b, c follow.
  int shift = 28;
  while (shift > 0 && (v >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) list += kDigits[(v >> shift) & 0xFu];
}

// Highest bit first, so bit 3 alone gives 00001000.
void AppendMask(std::string& list, std::uint8_t mask) {
  for (int bit = 7; bit >= 0; --bit) list += ((mask >> bit) & 1u) != 0 ? '1' : '0';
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
    // The test allows a step from the last address to the one after it, but no further. With a
    // last address of 0x1fff, a run from 0x1ffe can end at 0x2000.
    int end = start;
    while (end <= last && Carries(state, end + 1, attribute)) ++end;
    std::string item = "$" + common::HexText(start);
    if (end != start) item += "-$" + common::HexText(end);
    AppendItem(list, item);
    // The loop's increment then goes past the whole run, so no address is listed twice.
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
    // Index 0 picks the bits read; any other value picks the bits written.
    AppendItem(list, "$" + common::HexText(address) + "(%" +
                         common::BinDigits(maskIndex == 0 ? use.read : use.written, 8) + ")");
  }
  return common::LowerCase(list);
}

std::string AttributeLabel(const AttributeRow& row) {
  // Measured over the row's own group only, so the colons line up within a group but may differ
  // between groups.
  std::size_t width = 0;
  for (const AttributeRow& other : kAttributeRows) {
    if (other.group == row.group) width = std::max(width, NameOf(other.attribute).size());
  }
  std::string label(NameOf(row.attribute));
  label.resize(width, ' ');
  return label + ": ";
}

// Address 70 is bit 6 of word 1. The address is not checked against the size given to Assign.
void AttributeLists::Carriers::Set(int address, bool on) {
  const auto word = static_cast<std::size_t>(address) / 64;
  const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(address) % 64);
  words_[word] = on ? words_[word] | bit : words_[word] & ~bit;
}

int AttributeLists::Carriers::NextMember(int from) const {
  auto word = static_cast<std::size_t>(from) / 64;
  if (word >= words_.size()) return -1;
  // Masks out the members below the start within its word; later words count in full. From 70,
  // bits 0 to 5 of word 1 are ignored.
  std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (static_cast<unsigned>(from) % 64));
  while (bits == 0) {
    if (++word >= words_.size()) return -1;
    bits = words_[word];
  }
  return static_cast<int>(word * 64) + std::countr_zero(bits);
}

int AttributeLists::Carriers::NextGap(int from) const {
  auto word = static_cast<std::size_t>(from) / 64;
  // Addresses beyond the set count as gaps.
  if (word >= words_.size()) return from;
  // Works like NextMember on the inverted words. Assign provides at least one bit more than the
  // table has elements, and it stays clear, so a run up to the table's end still finds its gap.
  std::uint64_t gaps = ~words_[word] & (~std::uint64_t{0} << (static_cast<unsigned>(from) % 64));
  while (gaps == 0) {
    if (++word >= words_.size()) return static_cast<int>(word * 64);
    gaps = ~words_[word];
  }
  return static_cast<int>(word * 64) + std::countr_zero(gaps);
}

// The returned reference is to the object's own lists, which the next Update may change. Unchanged
// tables cost only the comparison.
const AttributeLists::Lists& AttributeLists::Update(const MirvaState& state) {
  // A moved last address calls for a full rebuild too: it can lengthen or cut lists although no
  // attribute changed.
  if (!made_ || attributes_.size() != state.attributes.size() ||
      bitUse_.size() != state.bitUse.size() || last_ != LastListedAddress(state)) {
    Rebuild(state);
    return lists_;
  }
  std::uint32_t stale = 0;  // the rows whose list changed, one bit each
  constexpr std::size_t kBlock = 64;
  const std::size_t size = attributes_.size();
  for (std::size_t first = 0; first < size; first += kBlock) {
    const std::size_t count = std::min(kBlock, size - first);
    // Whole blocks are compared first, and single elements only in a block that differs. The last
    // block may be shorter: 0x2001 elements make 128 full blocks and one of a single element.
    if (std::memcmp(&attributes_[first], &state.attributes[first], count * sizeof attributes_[0]) !=
        0) {
      for (std::size_t a = first; a < first + count; ++a) {
        const std::uint16_t now = state.attributes[a];
        // Only the bits that flipped since the last Update are set here, so rows whose bit stayed
        // the same keep their list.
        const auto changed = static_cast<std::uint16_t>(now ^ attributes_[a]);
        if (changed == 0) continue;
        for (std::size_t row = 0; row < kAttributeRows.size(); ++row) {
          const std::uint16_t bit = kAttributeRows[row].attribute;
          if ((changed & bit) == 0) continue;
          carriers_[row].Set(static_cast<int>(a), (now & bit) != 0);
          stale |= 1u << row;
        }
        // The copy is updated after the rows are checked, since they need the old value; a bit
        // that belongs to no row is copied as well, or it would show up as a difference again next
        // time.
        attributes_[a] = now;
      }
    }
    if (std::memcmp(&bitUse_[first], &state.bitUse[first], count * sizeof bitUse_[0]) != 0) {
      for (std::size_t a = first; a < first + count; ++a) {
        const BitUse& now = state.bitUse[a];
        for (std::size_t row = 0; row < kAttributeRows.size(); ++row) {
          const ListForm form = kAttributeRows[row].form;
          // A mask may change at an address that does not carry the row's bit; the list is then
          // made again with the same text.
          if ((form == ListForm::BitsRead && now.read != bitUse_[a].read) ||
              (form == ListForm::BitsWritten && now.written != bitUse_[a].written)) {
            stale |= 1u << row;
          }
        }
        bitUse_[a] = now;
      }
    }
  }
  // Done after the whole scan, so a list is made once however many addresses changed, and from
  // complete carriers and masks.
  for (std::size_t row = 0; row < kAttributeRows.size(); ++row) {
    if ((stale >> row) & 1u) MakeList(row);
  }
  return lists_;
}

void AttributeLists::Rebuild(const MirvaState& state) {
  attributes_.assign(state.attributes.begin(), state.attributes.end());
  bitUse_.assign(state.bitUse.begin(), state.bitUse.end());
  // Has to be set before MakeList, which uses it as the limit, just as the copied masks have to be
  // in place.
  last_ = LastListedAddress(state);
  for (std::size_t row = 0; row < kAttributeRows.size(); ++row) {
    Carriers& carriers = carriers_[row];
    carriers.Assign(attributes_.size());
    const std::uint16_t bit = kAttributeRows[row].attribute;
    for (std::size_t a = 0; a < attributes_.size(); ++a) {
      if ((attributes_[a] & bit) != 0) carriers.Set(static_cast<int>(a), true);
    }
    MakeList(row);
  }
  made_ = true;
}

// The list of the row from its carriers, as RangeList and BitList make it
// from the tables.
void AttributeLists::MakeList(std::size_t row) {
  const Carriers& carriers = carriers_[row];
  std::string& list = lists_[row];
  list.clear();
  const ListForm form = kAttributeRows[row].form;
  // NextMember gives -1 when no member is left. Members beyond the last address end the loop too,
  // so the extra element alone starts no item.
  for (int start = carriers.NextMember(0); start >= 0 && start <= last_;) {
    if (!list.empty()) list += ',';
    list += '$';
    AppendHex(list, start);
    if (form == ListForm::Ranges) {
      // A run may end in the extra element after the last address.
      const int end = std::min(carriers.NextGap(start) - 1, last_ + 1);
      if (end != start) {
        list += "-$";
        AppendHex(list, end);
      }
      // After a run into the extra element this search starts beyond the last address, which ends
      // the loop.
      start = carriers.NextMember(end + 1);
    } else {
      const BitUse& use = bitUse_[static_cast<std::size_t>(start)];
      list += "(%";
      AppendMask(list, form == ListForm::BitsRead ? use.read : use.written);
      list += ')';
      start = carriers.NextMember(start + 1);
    }
  }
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
  // Reached only by a form outside the three enumerators.
  return {};
}

}  // namespace mirva
