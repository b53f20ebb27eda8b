// What the user says about addresses beyond the names: assembler labels,
// comments, the symbol files read and written, and the symbol table the
// listing names its operands by.
#pragma once

#include "common/instruction/symbol_table.h"

#include <string>
#include <vector>

namespace mirva {

struct UserLabel {
  int address = 0;
  std::string ident;
};

struct UserComment {
  int address = 0;
  std::string text;
};

struct Annotations {
  std::vector<UserLabel> labels;      // one per address, the last line's
  std::vector<UserComment> comments;  // in the order of their lines
  std::string symbolFile;             // empty: none
  int symbolFileLine = 0;             // the configuration line that named it
  std::string symbolOutput;           // empty: none
  // The user-given symbols (Label, SymbolFile, Name), built at the end of
  // step 1 when the symbols are on.
  common::SymbolTable symbols;
};

}  // namespace mirva
