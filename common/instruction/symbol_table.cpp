// The symbol table and the form of the automatic labels.
#include "common/instruction/symbol_table.h"

#include "common/instruction/formatter.h"

namespace common {

// Keeps two maps in step, one from address to name and one from name to address. Add checks both
// before writing to either, so a refused pair changes nothing.
bool SymbolTable::Add(int address, std::string_view ident) {
  if (byAddress_.contains(address) || byIdent_.contains(ident)) return false;
  byAddress_.emplace(address, std::string(ident));
  byIdent_.emplace(std::string(ident), address);
  return true;
}

// The pointer leads into a map node and stays valid across later Adds, as long as the table lives.
const std::string* SymbolTable::At(int address) const {
  const auto found = byAddress_.find(address);
  return found == byAddress_.end() ? nullptr : &found->second;
}

bool SymbolTable::HasIdent(std::string_view ident) const { return byIdent_.contains(ident); }

std::string AutomaticLabel(int address) { return "l" + HexDigits(address, 4); }

bool IsAutomaticLabelForm(std::string_view ident) {
  if (ident.size() != 5 || ident[0] != 'l') return false;
  for (char ch : ident.substr(1)) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  }
  return true;
}

// The form check comes first, so a label is built only for plausible names.
bool IsAutomaticLabelOf(std::string_view ident, int address) {
  return IsAutomaticLabelForm(ident) && ident == AutomaticLabel(address);
}

}  // namespace common
