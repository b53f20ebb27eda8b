// The per-address tables that accompany the memory image: the attribute
// map, the bit-use map, the cross-reference store and the names.
#pragma once

#include "mirva/analysis/cross_reference_store.h"
#include "mirva/analysis/name_table.h"

#include <cstdint>
#include <vector>

namespace mirva {

// Per-address bits tested and changed by bit instructions.
struct BitUse {
  std::uint8_t read = 0;
  std::uint8_t written = 0;
};

// Indices 0..maxAddr+1; the names of any of them.
struct AddressTables {
  std::vector<std::uint16_t> attributes;
  std::vector<BitUse> bitUse;
  CrossReferenceStore xrefs;
  std::vector<std::uint16_t> savedAttributes;
  std::vector<BitUse> savedBitUse;
  NameTable names;
};

// Creates the tables for 0..maxAddr+1, all empty.
void CreateTables(AddressTables& tables, int maxAddr);

}  // namespace mirva
