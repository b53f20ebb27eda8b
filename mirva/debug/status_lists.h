// The lists both debug views show: the addresses that carry an attribute
// bit, as runs or with their bit-use masks, and the sixteen rows that show
// them, in their order and with their labels.
#pragma once

#include "mirva/analysis/address_tables.h"
#include "mirva/analysis/attribute_bits.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {

struct MirvaState;

// The addresses 0..MaxAddr that carry `attribute` (one attribute bit) as
// runs "$a" or "$a-$e", joined by "," in lower case. A run that reaches
// MaxAddr goes on into the extra element MaxAddr + 1 when that carries the
// bit too.
std::string RangeList(const MirvaState& state, std::uint16_t attribute);

// Every address 0..MaxAddr that carries `attribute`, with its bit-use mask
// (0 the bits read, 1 the bits written): "$40(%00001000)", joined by ",".
std::string BitList(const MirvaState& state, std::uint16_t attribute, int maskIndex);

enum class AttributeGroup { ConfiguredRanges, DataFound, CodeFound };
enum class ListForm { Ranges, BitsRead, BitsWritten };

struct AttributeRow {
  AttributeGroup group;
  std::uint16_t attribute;
  ListForm form;
};

inline constexpr std::array<AttributeRow, 16> kAttributeRows = {{
    {AttributeGroup::ConfiguredRanges, EXCLUDE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, TABLESTART, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, BYTETABLE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, WORDTABLE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, STRING, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, JMPTBTARGET, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, JSRTBPROC, ListForm::Ranges},
    {AttributeGroup::DataFound, READBYTE, ListForm::Ranges},
    {AttributeGroup::DataFound, WRITEBYTE, ListForm::Ranges},
    {AttributeGroup::DataFound, READBIT, ListForm::BitsRead},
    {AttributeGroup::DataFound, WRITEBIT, ListForm::BitsWritten},
    {AttributeGroup::CodeFound, CODE, ListForm::Ranges},
    {AttributeGroup::CodeFound, BRXTARGET, ListForm::Ranges},
    {AttributeGroup::CodeFound, BSRPROC, ListForm::Ranges},
    {AttributeGroup::CodeFound, JMPTARGET, ListForm::Ranges},
    {AttributeGroup::CodeFound, JSRPROC, ListForm::Ranges},
}};

// The row's label: the bit's name padded to the longest name of its group,
// then ": ".
std::string AttributeLabel(const AttributeRow& row);

// The list of one row.
std::string AttributeList(const MirvaState& state, const AttributeRow& row);

// The lists of every row, kept up to date with the tables: each Update
// compares the tables with the copy it kept from the last one and makes
// again only the lists whose bit (or bit-use mask) changed at some address,
// from a set of the addresses that carry each row's bit. So a status display
// after every traced instruction costs what changed, not the address space.
class AttributeLists {
 public:
  using Lists = std::array<std::string, kAttributeRows.size()>;

  // The list of each row of kAttributeRows, as AttributeList gives it now.
  const Lists& Update(const MirvaState& state);

 private:
  // The addresses that carry one row's bit, one bit each.
  class Carriers {
   public:
    void Assign(std::size_t size) { words_.assign(size / 64 + 1, 0); }
    void Set(int address, bool on);
    // The first member at or after `from`, or -1.
    int NextMember(int from) const;
    // The first address at or after `from` that is no member.
    int NextGap(int from) const;

   private:
    std::vector<std::uint64_t> words_;
  };

  void Rebuild(const MirvaState& state);
  void MakeList(std::size_t row);

  std::vector<std::uint16_t> attributes_;  // as the lists show them
  std::vector<BitUse> bitUse_;
  int last_ = -1;  // the last address listed
  std::array<Carriers, kAttributeRows.size()> carriers_;
  Lists lists_;
  bool made_ = false;
};

}  // namespace mirva
