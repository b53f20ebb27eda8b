// Symbol files as assemblers write them: one "IDENT = VALUE" (or EQU, .equ,
// "IDENT: equ") per line, read into identifiers and their values; and the
// rule for an identifier that both programs use.
#pragma once

#include "common/console/console.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// An identifier is [A-Za-z_][A-Za-z0-9_]* of at most this many characters.
inline constexpr std::size_t kSymbolIdentMaxLength = 31;
// A symbol names an address of the 16-bit operand space.
inline constexpr std::uint32_t kSymbolValueMax = 0xFFFF;

bool IsSymbolIdent(std::string_view text);

struct SymbolDefinition {
  std::string ident;
  std::uint32_t value = 0;
  std::size_t line = 0;  // counting from 1
};

enum class SymbolFault {
  Syntax,     // not of the form IDENT = VALUE (EQU, .equ, IDENT: equ)
  Ident,      // the name is no identifier
  Value,      // the value is no number of the accepted forms
  Range,      // the value lies above $FFFF
  Duplicate,  // the name stands on an earlier line already
};

struct SymbolFailure {
  std::size_t line = 0;  // counting from 1, empty lines included
  SymbolFault fault = SymbolFault::Syntax;
};

struct SymbolContents {
  std::vector<SymbolDefinition> symbols;  // in file order
  std::optional<SymbolFailure> failure;   // the first line that cannot be read
};

// The symbols of the lines of a symbol file. ";" starts a comment; empty
// lines and comment lines are skipped. Keywords and hex digits are read in
// any letter case; a value is $hex, 0xhex, hexh or decimal.
SymbolContents ReadSymbols(const std::vector<std::string>& lines);

// The text of a fault, e.g. "Die Zeile ist keine gueltige Symboldefinition."
std::string SymbolFaultText(SymbolFault fault);

// "Fehler in Zeile N der Datei NAME: " and the fault's text.
std::string SymbolFailureMessage(std::string_view fileName, const SymbolFailure& failure);
// The same for a fault the caller finds in a line: its text after the line.
std::string SymbolLineMessage(std::string_view fileName, std::size_t line,
                              std::string_view faultText);

// The symbols of a file; nothing when the file cannot be opened. A line that
// cannot be read is reported on the console (at the start of a line) and
// ends the program with `exitCode`.
std::optional<std::vector<SymbolDefinition>> ReadSymbolFile(Console& console,
                                                            const std::string& fileName,
                                                            int exitCode);

}  // namespace common
