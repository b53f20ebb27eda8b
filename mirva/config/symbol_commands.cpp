// Label, Comment and SymbolFile, and the symbol table of the run.
// Texts are code page 437 (\201 is u-umlaut).
#include "mirva/config/symbol_commands.h"

#include "common/console/messages.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/symbol_file.h"
#include "common/instruction/symbol_table.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/config/config_errors.h"
#include "mirva/config/run_files.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace mirva {
namespace {

// Both ends of the space belong to it: with MaxAddr at $ff, $ff passes and $100 is refused. The
// address is shown in four digits, so -1 appears as $ffff.
void CheckInSpace(const ConfigReader& reader, std::string_view keyword, int address) {
  if (address >= 0 && address <= reader.state.settings.maxAddr) return;
  LineError(reader, "Die Adresse $" + common::HexDigits(address, 4) + " beim Switch \"" +
                        std::string(keyword) + "\" liegt nicht im Adressraum!");
}

// The symbol a name gives: its first part, up to the first "|", when that
// is an identifier.
std::optional<std::string> SymbolOfName(const std::string& name) {
  // Without a "|", find gives npos and the whole name is the first part. "Start|Einsprung" gives
  // Start; "kein Bezeichner" gives nothing, because of its blank.
  std::string first = name.substr(0, name.find('|'));
  if (!common::IsSymbolIdent(first)) return std::nullopt;
  return first;
}

// An automatic label names its own address and stays automatic; standing
// for another address it would clash with that address's label.
[[noreturn]] void FailAutomaticForm(common::Console& console, const std::string& file,
                                    std::size_t line) {
  console.LineEnd();
  common::PrintWrapped(console, common::SymbolLineMessage(
                                    file, line,
                                    "Der Name des Symbols ist das automatische Label einer "
                                    "anderen Adresse."));
  // The message names a line of the symbol file, not of the configuration, so the program ends
  // here directly instead of through LineError, with the same exit code.
  throw common::ProgramEnd{common::kExitLineError};
}

void AddFileSymbols(ConfigReader& reader) {
  Annotations& annotations = reader.state.annotations;
  if (annotations.symbolFile.empty()) return;
  common::Console& console = reader.state.console;
  const auto symbols =
      common::ReadSymbolFile(console, annotations.symbolFile, common::kExitLineError);
  if (!symbols) {
    // Step 1 has read past the SymbolFile line by now. A copy of the reader set back to that line
    // makes the error name it, and the reader itself keeps its place.
    ConfigReader at = reader;
    at.line = annotations.symbolFileLine;
    LineError(at, "Ich konnte die Symboldatei " + annotations.symbolFile + " nicht finden!");
  }
  // Once read, the file counts as an input, so the check of the outputs, which has to come later,
  // can refuse a SymbolOutput that is the same file.
  NameInputFile(reader, annotations.symbolFile);
  for (const common::SymbolDefinition& symbol : *symbols) {
    const int address = static_cast<int>(symbol.value);
    // This test must come before the next one: l0040 at $40 is skipped quietly, while l0003 at $4
    // ends the program. Swapped, both would end it.
    if (common::IsAutomaticLabelOf(symbol.ident, address)) continue;
    if (common::IsAutomaticLabelForm(symbol.ident)) {
      FailAutomaticForm(console, annotations.symbolFile, symbol.line);
    }
    annotations.symbols.Add(address, symbol.ident);
  }
}

}  // namespace

void DefineLabel(ConfigReader& reader, std::string_view keyword, int address,
                 const std::string& ident) {
  CheckInSpace(reader, keyword, address);
  const std::string quoted = "Der Bezeichner \"" + ident + "\" beim Switch \"" +
                             std::string(keyword) + "\"";
  if (!common::IsSymbolIdent(ident)) LineError(reader, quoted + " ist ung\201ltig!");
  if (common::IsAutomaticLabelForm(ident) && !common::IsAutomaticLabelOf(ident, address)) {
    LineError(reader, "Der Bezeichner \"" + ident +
                          "\" ist das automatische Label einer anderen Adresse!");
  }
  std::vector<UserLabel>& labels = reader.state.annotations.labels;
  for (const UserLabel& label : labels) {
    // The same identifier at the same address passes, so a repeated Label line is no error.
    if (label.ident == ident && label.address != address) {
      LineError(reader, quoted + " ist schon vergeben!");
    }
  }
  // The old label goes before the new one is appended, so a replaced address moves to the end of
  // the list and its old identifier is free for another address.
  std::erase_if(labels, [address](const UserLabel& label) { return label.address == address; });
  labels.push_back({address, ident});
}

void DefineComment(ConfigReader& reader, std::string_view keyword, int address,
                   const std::string& text) {
  CheckInSpace(reader, keyword, address);
  // Unlike labels, comments replace nothing: two for one address both stay, in line order.
  reader.state.annotations.comments.push_back({address, text});
}

void NameSymbolFile(ConfigReader& reader, const std::string& path) {
  // Just the path and its line are kept, and a later SymbolFile replaces both. The file is opened
  // when the table is built.
  reader.state.annotations.symbolFile = path;
  reader.state.annotations.symbolFileLine = reader.line;
}

void BuildSymbolTable(ConfigReader& reader) {
  MirvaState& state = reader.state;
  // With the symbols off the symbol file is neither read nor counted as an input, so even a broken
  // or absent one does no harm.
  if (!state.settings.symbols.IsOn()) return;
  common::SymbolTable& symbols = state.annotations.symbols;
  symbols = common::SymbolTable{};
  for (const UserLabel& label : state.annotations.labels) {
    // A Label of the automatic form of its own address gives no symbol.
    if (!common::IsAutomaticLabelOf(label.ident, label.address)) {
      symbols.Add(label.address, label.ident);
    }
  }
  AddFileSymbols(reader);
  for (const auto& [address, name] : state.names) {
    const auto ident = SymbolOfName(name);
    // A name of the automatic form is dropped without a message, even when it belongs to another
    // address; in the symbol file that would be an error.
    if (ident && !common::IsAutomaticLabelForm(*ident)) symbols.Add(address, *ident);
  }
}

}  // namespace mirva
