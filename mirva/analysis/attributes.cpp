// The cross-reference store: appending an entry.
#include "mirva/analysis/attributes.h"

namespace mirva::detail {

void AppendReference(AddressTables& tables, int address, RefKind kind, int bit, int from) {
  tables.xrefs.Append(address,
      CrossReference{kind, static_cast<std::uint8_t>(bit), static_cast<std::uint16_t>(from)});
}

}  // namespace mirva::detail
