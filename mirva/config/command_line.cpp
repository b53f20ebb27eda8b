// The command line and the help text.
#include "mirva/config/command_line.h"

#include "common/host/cp437.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/host/text.h"

namespace mirva {

// Decides from the command tail which configuration file to use, or prints version or help and
// ends the program by throwing ProgramEnd. ShowVersionIfAsked returns without effect for other
// tails and has to run before EvaluateCommandLine, which does not know "--version" and would
// return it in capitals as a path.
std::string EvaluateCommandLine(common::Console& console, std::string_view commandTail) {
  const std::string trimmed = common::TrimBlanks(commandTail);
  const std::string argument = common::UpperCase(trimmed);
  if (argument.empty()) return common::ProgramDirectory() + "MIRVA.CFG";
  // The long options are compared before upper-casing, so "-H" is a file name. The whole tail must
  // match: "--help x" is a path as well.
  if (argument == "?" || argument == "/?" || trimmed == "--help" || trimmed == "-h") {
    // Does not return, so a help request never reaches the return below.
    ShowHelp(console);
  }
  return argument;
}

void ShowVersionIfAsked(common::Console& console, std::string_view version,
                        std::string_view commandTail) {
  if (common::TrimBlanks(commandTail) != "--version") return;
  console.WriteLine("MIRVA " + std::string(version));
  throw common::ProgramEnd{common::kExitNormal};
}

void ShowHelp(common::Console& console) {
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
  // The throw is what keeps the [[noreturn]] promise of the declaration.
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace mirva
