// The command line, the help text and the path helpers.
#include "mirva/config/command_line.h"

#include "common/console/cp437.h"
#include "common/host/files.h"
#include "common/host/program_end.h"

namespace mirva {
namespace {

constexpr std::string_view kPathPlaceholder = "$MIRVAPATH$";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Replaces every occurrence; replaced text is not searched again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t position = 0;
  while ((position = text.find(from, position)) != std::string::npos) {
    text.replace(position, from.size(), to);
    position += to.size();
  }
  return text;
}

}  // namespace

std::string EvaluateCommandLine(MirvaState& state, std::string_view commandTail) {
  const std::string argument = common::UpperCase(TrimBlanks(commandTail));
  if (argument.empty()) return common::ProgramDirectory() + "MIRVA.CFG";
  if (argument == "?" || argument == "/?") ShowHelp(state);
  return argument;
}

void ShowHelp(MirvaState& state) {
  common::Console& console = state.console;
  console.WriteLine("MIRVA (\"Intelligenter Disassembler fuer eine 6805'er CPU\") dient dazu ein");
  console.WriteLine("Maschinenspracheprogramm, das fuer eine 6805'er CPU geschrieben wurde,");
  console.WriteLine("vollstaendig zu disassemblieren. Im guenstigsten Fall wird MIRVA gestartet");
  console.WriteLine("und erstellt ausgehend von einigen Startadressen selbststaendig ein");
  console.WriteLine("disassembliertes Listing des Maschinenspracheprogramms inklusive");
  console.WriteLine("Speicherbelegungsplan (\"cross reference list\").");
  console.WriteLine();
  console.WriteLine("Aufruf: MIRVA [KONFIGURATIONSDATEI]");
  console.WriteLine();
  console.WriteLine("Wobei KONFIGURATIONSDATEI der Pfad und Name der vom Disassembler zu benutzenden");
  console.WriteLine("Konfigurationsdatei ist. Defaultmaessig wird die Konfigurationsdatei MIRVA.CFG");
  console.WriteLine("verwendet. Wenn der Name einer nicht existierenden Konfigurationsdatei ueber-");
  console.WriteLine("geben wird, kann vom Disassembler eine neue Datei angelegt werden.");
  console.WriteLine();
  throw common::ProgramEnd{0};
}

std::string ResolvePath(std::string_view fileName) {
  const std::string directory = common::ProgramDirectory();
  std::string path = common::UpperCase(fileName);
  path = ReplaceAll(path, std::string(kPathPlaceholder) + "\\", directory);
  path = ReplaceAll(path, std::string(kPathPlaceholder) + "/", directory);
  path = ReplaceAll(path, kPathPlaceholder, directory);
  return ReplaceAll(path, "\\\\", "\\");
}

std::string FileNamePart(std::string_view path) {
  const std::size_t separator = path.find_last_of(":\\/");
  return common::UpperCase(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

}  // namespace mirva
