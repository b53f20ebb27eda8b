// The per-address tables that accompany the memory image.
#include "mirva/analysis/address_tables.h"

namespace mirva {

// Gives the five per-address tables one common size and empties them together with the names,
// whatever they held before.
void CreateTables(AddressTables& tables, int maxAddr) {
  // maxAddr 0xff gives 0x101 elements; below -1 the size is 0.
  const std::size_t size = maxAddr >= -1 ? static_cast<std::size_t>(maxAddr) + 2 : 0;
  tables.attributes = common::ZeroedArray<std::uint16_t>(size);
  tables.bitUse = common::ZeroedArray<BitUse>(size);
  tables.xrefs.Reset(size);
  tables.savedAttributes = common::ZeroedArray<std::uint16_t>(size);
  tables.savedBitUse = common::ZeroedArray<BitUse>(size);
  tables.names.Clear();
}

}  // namespace mirva
