// The per-address tables that accompany the memory image: the attribute
// map, the bit-use map, the cross-reference store and the names.
#pragma once

#include "mirva/analysis/cross_reference_store.h"
#include "mirva/analysis/name_table.h"
#include "common/host/zeroed_array.h"

#include <cstdint>

namespace mirva {

// Per-address bits tested and changed by bit instructions. A plain pair of
// bytes, BitUse{} none, so that tables and lists of them are filled and
// copied as bytes.
struct BitUse {
  std::uint8_t read;
  std::uint8_t written;
};

// Indices 0..maxAddr+1; the names of any of them.
struct AddressTables {
  common::ZeroedArray<std::uint16_t> attributes;
  common::ZeroedArray<BitUse> bitUse;
  CrossReferenceStore xrefs;
  common::ZeroedArray<std::uint16_t> savedAttributes;
  common::ZeroedArray<BitUse> savedBitUse;
  NameTable names;
};

// Creates the tables for 0..maxAddr+1, all empty.
void CreateTables(AddressTables& tables, int maxAddr);

}  // namespace mirva
