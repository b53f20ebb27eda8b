// Reading the symbol file and writing the unassemble rows by its names.
#include "pexo/viewer/viewer_symbols.h"

#include "common/console/messages.h"
#include "common/host/cp437.h"
#include "common/host/program_end.h"
#include "common/host/text.h"
#include "common/instruction/formatter.h"
#include "common/instruction/symbol_file.h"
#include "pexo/viewer/numbers.h"

#include <algorithm>

namespace pexo {
namespace {

// Reads the symbol file into two indexes and uses them in opposite directions. FormatWithSymbols
// goes from a value to its name when it writes a row, and ReadNamedArgument goes from a typed word
// to its address. LoadViewerSymbols fills both from the same definitions, so it has to run before
// either.
constexpr int kSymbolFileExitCode = 1;
// Where the comment of an instruction row begins (0-based): behind
// "hhhh : " the column of the mnemonic file's comments.
constexpr std::size_t kCommentIndex = 7 + 27;

bool IsHexDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return common::HexDigitValue(ch).has_value(); });
}

}  // namespace

ViewerSymbols LoadViewerSymbols(common::Console& console, const std::string& fileName) {
  const auto definitions = common::ReadSymbolFile(console, fileName, kSymbolFileExitCode);
  if (!definitions) {
    console.LineEnd();
    common::PrintWrapped(console, "Ich konnte die Datei " + fileName + " nicht finden!");
    throw common::ProgramEnd{kSymbolFileExitCode};
  }
  ViewerSymbols symbols;
  for (const common::SymbolDefinition& symbol : *definitions) {
    // The table keeps the value as defined, while the typed name leads to the address modulo
    // $8000: a symbol of $8100 is listed under $8100 but takes the window to $0100.
    const int value = static_cast<int>(symbol.value);
    symbols.table.Add(value, symbol.ident);
    // emplace leaves an existing entry alone, so of "Start" and "START" only the earlier one can
    // be typed.
    symbols.byTypedName.emplace(common::LowerCase(symbol.ident), AddressOf(value));
  }
  return symbols;
}

std::string FormatWithSymbols(const common::OpcodeTable& opcodes, const common::MemoryImage& image,
                              const ViewerSymbols& symbols, int& address) {
  // Saved because formatting moves `address` on to the next instruction, while the label belongs
  // to this one.
  const int start = address;
  const common::OperandNamer byName = [&](long value, common::OperandKind) {
    // Masked to 16 bits to match the table's keys; an operand without a symbol yields nullopt.
    const std::string* name = symbols.table.At(static_cast<int>(value & 0xFFFF));
    return name != nullptr ? std::optional<std::string>(*name) : std::nullopt;
  };
  std::string row = common::FormatInstructionPexoNamed(opcodes, image, address, byName);
  const std::string* label = symbols.table.At(start);
  if (label == nullptr) return row;
  // The search begins at the comment column (index 34), so a semicolon further left is not taken
  // for the comment.
  std::size_t comment = row.find(';', kCommentIndex);
  if (comment == std::string::npos) {
    // A row without a comment is padded to index 34, or to one blank behind its text if that
    // reaches further: 40 characters put the label at index 41.
    comment = std::max(kCommentIndex, common::TrimBlanks(row).size() + 1);
    row.resize(comment, ' ');
  }
  // The label replaces everything from the semicolon on.
  return row.substr(0, comment) + *label + ":";
}

NamedArgument ReadNamedArgument(const ViewerSymbols& symbols, std::string_view typed) {
  // As a number is read from the start of the argument, a name is its first word.
  const std::string_view word = typed.substr(0, typed.find(' '));
  // Known names are tried before numbers, so a symbol called "add" wins over the hexadecimal
  // reading $0add.
  if (const auto found = symbols.byTypedName.find(word); found != symbols.byTypedName.end()) {
    return {ArgumentKind::Symbol, found->second, word};
  }
  // An unknown word made of hex digits alone, such as "add", falls through and counts as a number.
  if (common::IsSymbolIdent(word) && !IsHexDigits(word)) return {ArgumentKind::UnknownName, 0, word};
  return {ArgumentKind::Number, 0, word};
}

}  // namespace pexo
