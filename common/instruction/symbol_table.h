// The symbols of addresses: one identifier per address and one address per
// identifier, the first definition winning, and the automatic labels that
// the listing gives the addresses without one.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace common {

class SymbolTable {
 public:
  // Gives the address the identifier unless the address has a symbol or the
  // identifier names another address; answers whether it did.
  bool Add(int address, std::string_view ident);
  // The symbol of the address; nullptr when it has none.
  const std::string* At(int address) const;
  bool HasIdent(std::string_view ident) const;
  bool Empty() const { return byAddress_.empty(); }
  // Every symbol, by ascending address.
  const std::map<int, std::string>& ByAddress() const { return byAddress_; }

 private:
  std::map<int, std::string> byAddress_;
  std::map<std::string, int, std::less<>> byIdent_;
};

// "l" and the four hex digits of an address: the automatic label the
// listing gives it.
std::string AutomaticLabel(int address);
// An identifier of the form of an automatic label ("l" and four lower-case
// hex digits), and the address it stands for.
bool IsAutomaticLabelForm(std::string_view ident);
bool IsAutomaticLabelOf(std::string_view ident, int address);

}  // namespace common
