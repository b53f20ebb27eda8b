// The symbols of the viewer, read from the file that --symbols names: the
// names of addresses in the unassemble window, and the names that u and d
// take in place of an address.
#pragma once

#include "common/console/console.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "common/instruction/symbol_table.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pexo {

struct ViewerSymbols {
  common::SymbolTable table;  // by 16-bit value; the first definition of a value wins
  // Names as typed, which the input line lowers, to their addresses; the
  // first definition of a lowered name wins.
  std::map<std::string, int, std::less<>> byTypedName;
};

// The symbols of the file (a name of the command line, upper-cased). A file
// that is missing or has a bad line ends the program with exit code 1.
ViewerSymbols LoadViewerSymbols(common::Console& console, const std::string& fileName);

// The instruction at the address as the unassemble window shows it with
// symbols: operands that name an address with a symbol written by it, and
// the symbol of the instruction's own address as "NAME:" in place of the
// comment. `address` becomes the address of the next instruction.
std::string FormatWithSymbols(const common::OpcodeTable& opcodes, const common::MemoryImage& image,
                              const ViewerSymbols& symbols, int& address);

// What an argument of u or d is, by its first word: a known name (its
// address); an unknown name, an identifier that does not read whole as
// hexadecimal digits; or no name, which is read as a number.
enum class ArgumentKind { Symbol, UnknownName, Number };
struct NamedArgument {
  ArgumentKind kind = ArgumentKind::Number;
  int address = 0;        // of a symbol, modulo $8000
  std::string_view name;  // the first word, a view into the argument
};
NamedArgument ReadNamedArgument(const ViewerSymbols& symbols, std::string_view typed);

}  // namespace pexo
