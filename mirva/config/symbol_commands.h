// The commands of the symbols: Label, Comment, SymbolFile, and the symbol
// table built from them, the symbol file and the names at the end of step 1.
#pragma once

#include "mirva/config/config_reader.h"

#include <string>
#include <string_view>

namespace mirva {

// Label ADDRESS, IDENT: a bad or taken identifier, or an address outside the
// space, is a line error. A later Label of the same address replaces it.
void DefineLabel(ConfigReader& reader, std::string_view keyword, int address,
                 const std::string& ident);
// Comment ADDRESS, "text"; an address outside the space is a line error.
void DefineComment(ConfigReader& reader, std::string_view keyword, int address,
                   const std::string& text);
// SymbolFile FILE: read at the end of step 1.
void NameSymbolFile(ConfigReader& reader, const std::string& path);

// With the symbols on: reads the symbol file (a line it cannot read ends the
// program with its message and exit code 9) and fills the symbol table,
// Labels first, then the symbol file, then the names whose first part is an
// identifier. The first symbol of an address and of an identifier wins.
void BuildSymbolTable(ConfigReader& reader);

}  // namespace mirva
