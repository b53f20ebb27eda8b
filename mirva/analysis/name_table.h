// The names the configuration gives addresses: few against the address
// space, so kept in address order apart from the per-address tables.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mirva {

class NameTable {
 public:
  using Entries = std::map<int, std::string>;

  // The name of the address; empty where it has none.
  std::string_view operator[](int address) const {
    if (entries_.empty()) return {};
    const auto found = entries_.find(address);
    return found == entries_.end() ? std::string_view{} : std::string_view(found->second);
  }

  // An empty text takes the name away.
  void Set(int address, std::string_view text);
  void Clear() { entries_.clear(); }

  // The first named address from `address` on; -1 where none follows.
  int NextNamed(int address) const;

  // The named addresses with their names, lowest first.
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;  // no empty text
};

}  // namespace mirva
