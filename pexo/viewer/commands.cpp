// The typed commands: u, b, d, s, q and help, one table row per command word.
#include "pexo/viewer/commands.h"

#include "common/host/text.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/help_box.h"
#include "pexo/viewer/navigation.h"
#include "pexo/viewer/numbers.h"
#include "pexo/viewer/search.h"

#include <array>
#include <optional>
#include <string>

namespace pexo {
namespace {

// The text typed behind the command word, without blanks around it; empty
// when there is none.
using Argument = std::string_view;

// The address an argument names: a number, or with symbols also a name;
// nothing, and "unbekanntes Symbol: NAME", for a name without a symbol.
std::optional<int> AddressTyped(PexoState& state, Argument argument) {
  if (state.symbols) {
    const NamedArgument named = ReadNamedArgument(*state.symbols, argument);
    if (named.kind == ArgumentKind::Symbol) return named.address;
    if (named.kind == ArgumentKind::UnknownName) {
      state.pendingMessage = "unbekanntes Symbol: " + std::string(named.name);
      return std::nullopt;
    }
  }
  return AddressOf(ReadCommandArgument(argument));
}

void Unassemble(PexoState& state, Argument argument) {
  if (argument.empty()) {
    NextUnassemblePage(state);
    return;
  }
  if (const std::optional<int> address = AddressTyped(state, argument)) {
    UnassembleWithReturn(state, *address);
  }
}

void Back(PexoState& state, Argument) {
  if (!state.backAddress) {
    state.pendingMessage = "keine Adresse gemerkt";
    return;
  }
  const int shown = state.unassembleAddress;
  const int back = *state.backAddress;
  state.backAddress = shown;
  AnnounceBackAddress(state);
  ShowUnassembleAt(state, back);
}

void Dump(PexoState& state, Argument argument) {
  if (argument.empty()) {
    MoveDumpRows(state, DumpPageRows(state));
  } else if (const std::optional<int> address = AddressTyped(state, argument)) {
    ShowDumpAt(state, *address);
  }
}

void QuitCommand(PexoState& state, Argument) { Quit(state); }
void Help(PexoState& state, Argument) { ShowHelpBox(state); }
void SearchCommand(PexoState& state, Argument argument) { Search(state, argument); }

struct CommandRow {
  std::string_view word;
  void (*execute)(PexoState&, Argument);
  bool remembered;  // becomes the last command, which an empty line repeats
};

constexpr std::array<CommandRow, 14> kCommands = {{
    {"u", Unassemble, true},
    {"b", Back, true},
    {"d", Dump, true},
    {"m", Dump, true},
    {"mem", Dump, true},
    {"s", SearchCommand, true},
    {"q", QuitCommand, false},
    {"quit", QuitCommand, false},
    {"x", QuitCommand, false},
    {"exit", QuitCommand, false},
    {"h", Help, false},
    {"hilfe", Help, false},
    {"help", Help, false},
    {"?", Help, false},
}};

const CommandRow* FindCommand(std::string_view word) {
  for (const CommandRow& row : kCommands) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

// Executes the command word; true when it becomes the last command.
bool Execute(PexoState& state, const std::string& word, Argument argument) {
  const CommandRow* command = FindCommand(word);
  if (command == nullptr) {
    state.pendingMessage = "unbekannter Befehl: " + word;
    return true;
  }
  command->execute(state, argument);
  return command->remembered;
}

}  // namespace

void ExecuteCommandLine(PexoState& state, std::string_view line) {
  const std::string trimmed = common::TrimBlanks(line);
  const std::size_t blank = trimmed.find(' ');
  const std::string word = trimmed.substr(0, blank);
  const std::string argument =
      blank == std::string::npos ? std::string() : common::TrimBlanks(trimmed.substr(blank));
  if (word.empty()) {
    Execute(state, state.lastCommand, {});
  } else if (Execute(state, word, argument)) {
    state.lastCommand = word;
  }
  state.inputText.clear();
  state.inputCursor = 0;
}

}  // namespace pexo
