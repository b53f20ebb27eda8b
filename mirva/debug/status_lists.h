// The lists both debug views show: the addresses that carry an attribute
// bit, as runs or with their bit-use masks, and the sixteen rows that show
// them, in their order and with their labels.
#pragma once

#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {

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
  std::string_view label;  // with its trailing blank
  std::uint16_t attribute;
  ListForm form;
};

inline constexpr std::array<AttributeRow, 16> kAttributeRows = {{
    {AttributeGroup::ConfiguredRanges, "EXCLUDE    : ", EXCLUDE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "TABLESTART : ", TABLESTART, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "BYTETABLE  : ", BYTETABLE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "WORDTABLE  : ", WORDTABLE, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "STRING     : ", STRING, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "JMPTBTARGET: ", JMPTBTARGET, ListForm::Ranges},
    {AttributeGroup::ConfiguredRanges, "JSRTBPROC  : ", JSRTBPROC, ListForm::Ranges},
    {AttributeGroup::DataFound, "READBYTE : ", READBYTE, ListForm::Ranges},
    {AttributeGroup::DataFound, "WRITEBYTE: ", WRITEBYTE, ListForm::Ranges},
    {AttributeGroup::DataFound, "READBIT  : ", READBIT, ListForm::BitsRead},
    {AttributeGroup::DataFound, "WRITEBIT : ", WRITEBIT, ListForm::BitsWritten},
    {AttributeGroup::CodeFound, "CODE     : ", CODE, ListForm::Ranges},
    {AttributeGroup::CodeFound, "BRXTARGET: ", BRXTARGET, ListForm::Ranges},
    {AttributeGroup::CodeFound, "BSRPROC  : ", BSRPROC, ListForm::Ranges},
    {AttributeGroup::CodeFound, "JMPTARGET: ", JMPTARGET, ListForm::Ranges},
    {AttributeGroup::CodeFound, "JSRPROC  : ", JSRPROC, ListForm::Ranges},
}};

// The list of one row.
std::string AttributeList(const MirvaState& state, const AttributeRow& row);

}  // namespace mirva
