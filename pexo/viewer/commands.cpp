// The typed commands: u, b, d, q and help, one table row per command word.
#include "pexo/viewer/commands.h"

#include "common/host/text.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/help_box.h"
#include "pexo/viewer/navigation.h"
#include "pexo/viewer/numbers.h"

#include <array>
#include <optional>
#include <string>

namespace pexo {
namespace {

using Argument = std::optional<int>;  // the address typed behind the command word

void Unassemble(PexoState& state, Argument address) {
  if (!address) {
    NextUnassemblePage(state);
    return;
  }
  UnassembleWithReturn(state, *address);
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

void Dump(PexoState& state, Argument address) {
  if (address) {
    ShowDumpAt(state, *address);
  } else {
    MoveDumpRows(state, DumpPageRows(state));
  }
}

void QuitCommand(PexoState& state, Argument) { Quit(state); }
void Help(PexoState& state, Argument) { ShowHelpBox(state); }

struct CommandRow {
  std::string_view word;
  void (*execute)(PexoState&, Argument);
  bool remembered;  // becomes the last command, which an empty line repeats
};

constexpr std::array<CommandRow, 13> kCommands = {{
    {"u", Unassemble, true},
    {"b", Back, true},
    {"d", Dump, true},
    {"m", Dump, true},
    {"mem", Dump, true},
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
bool Execute(PexoState& state, const std::string& word, Argument address) {
  const CommandRow* command = FindCommand(word);
  if (command == nullptr) {
    state.pendingMessage = "unbekannter Befehl: " + word;
    return true;
  }
  command->execute(state, address);
  return command->remembered;
}

}  // namespace

void ExecuteCommandLine(PexoState& state, std::string_view line) {
  const std::string trimmed = common::TrimBlanks(line);
  const std::size_t blank = trimmed.find(' ');
  const std::string word = trimmed.substr(0, blank);
  const std::string argument =
      blank == std::string::npos ? std::string() : common::TrimBlanks(trimmed.substr(blank));
  Argument address;
  if (!argument.empty()) address = AddressOf(ReadCommandArgument(argument));

  if (word.empty()) {
    Execute(state, state.lastCommand, std::nullopt);
  } else if (Execute(state, word, address)) {
    state.lastCommand = word;
  }
  state.inputText.clear();
  state.inputCursor = 0;
}

}  // namespace pexo
