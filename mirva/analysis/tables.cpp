// The per-address tables that accompany the memory image.
#include "mirva/analysis/mirva_state.h"

namespace mirva {

void CreateTables(MirvaState& state, int maxAddr) {
  const std::size_t size = maxAddr >= -1 ? static_cast<std::size_t>(maxAddr) + 2 : 0;
  state.attributes.assign(size, 0);
  state.bitUse.assign(size, BitUse{});
  state.xrefs.assign(size, {});
  state.savedAttributes.assign(size, 0);
  state.savedBitUse.assign(size, BitUse{});
  state.names.assign(size, std::string());
}

}  // namespace mirva
