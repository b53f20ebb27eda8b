// The per-address tables that accompany the memory image.
#include "mirva/analysis/address_tables.h"

namespace mirva {

void CreateTables(AddressTables& tables, int maxAddr) {
  const std::size_t size = maxAddr >= -1 ? static_cast<std::size_t>(maxAddr) + 2 : 0;
  tables.attributes.assign(size, 0);
  tables.bitUse.assign(size, BitUse{});
  tables.xrefs.Reset(size);
  tables.savedAttributes.assign(size, 0);
  tables.savedBitUse.assign(size, BitUse{});
  tables.names.Clear();
}

}  // namespace mirva
