// The names of addresses, in address order.
#include "mirva/analysis/name_table.h"

namespace mirva {

void NameTable::Set(int address, std::string_view text) {
  if (text.empty()) {
    entries_.erase(address);
  } else {
    entries_.insert_or_assign(address, std::string(text));
  }
}

int NameTable::NextNamed(int address) const {
  const auto found = entries_.lower_bound(address);
  return found == entries_.end() ? -1 : found->first;
}

}  // namespace mirva
