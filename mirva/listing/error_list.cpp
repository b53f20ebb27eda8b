// The error list: the warnings of the analysis and of the overlap check,
// sorted and grouped under their category headings.
#include "mirva/listing/error_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/paths.h"
#include "mirva/listing/line_writer.h"

namespace mirva {
namespace {

struct Category {
  std::string_view heading;
  std::string_view explanation;
};

const Category kCategories[] = {
    {"; FEHLER BEIM DISASSEMBLIEREN", "; (illegale Opcodes und aehnliches)"},
    {"; UNLOGISCHE DOPPELBELEGUNGEN", "; (Code- und Datenbereiche die sich ueberschneiden)"},
    {"; SPRUENGE IN DEN EXCLUDE BEREICH",
     "; (der Exclude Bereich kann in der Konfigurationsdatei geaendert werden)"},
    {"; ADRESSIERUNG VON SPRUNGZIELEN UEBER DAS INDEX REGISTER",
     "; (die zusaetzlichen Startadressen koennen in der Konf.datei definiert werden)"},
    {"; ADRESSIERUNG VON DATEN UEBER DAS INDEX REGISTER",
     "; (hiermit werden z.B. Tabellen angesprochen)"},
};

const std::string_view kExplanation[] = {
    "; die beim Disassemblieren aufgetreten sind. Die Information in dieser",
    "; Fehlerliste soll dazu dienen, festzustellen an welchen Adressen im Speicher",
    "; Tabellen oder zusaetzlicher Programmcode zu finden ist. Z.B. kann der",
    "; Disassembler nicht feststellen welcher Inhalt zu einem bestimmten Zeitpunkt",
    "; im Index-Register steht. Jede Stelle an der das Maschinenspracheprogramm",
    "; Daten oder Unterprogrammroutinen ueber das Index Register adressiert ist",
    "; deshalb hier vermerkt, damit der Anwender diese Bereiche untersuchen, und",
    "; entsprechende zusaetzliche Definitionen in der Konfigurationsdatei hinzu-",
    "; fuegen kann.",
};


// The category of an entry by its kind letter: "@", anything below "C",
// "C", "D", "E"; other letters have none.
std::optional<int> CategoryOf(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  const auto letter = static_cast<unsigned char>(entry.front());
  if (letter == '@') return 0;
  if (letter < 'C') return 1;
  if (letter == 'C') return 2;
  if (letter == 'D') return 3;
  if (letter == 'E') return 4;
  return std::nullopt;
}

std::vector<std::string> SortedWarnings(const MirvaState& state) {
  const int top = std::min(state.warningTop, kWarningStackTop);
  std::vector<std::string> entries(state.warnings.begin(), state.warnings.begin() + (top + 1));
  // std::string compares by unsigned character code.
  std::sort(entries.begin(), entries.end());
  return entries;
}

void WriteIntroduction(MirvaState& state, bool some) {
  WriteListLine(state, "; Dieses Textfile wurde automatisch mit dem Disassembler MIRVA.EXE aus der");
  std::string fileLine = "; Datei " + common::FileNamePart(state.settings.inputFile) + " generiert.";
  if (some) fileLine += " Es folgt eine Liste der Fehler und Warnungen ";
  WriteListLine(state, fileLine);
  if (some) {
    for (const auto line : kExplanation) WriteListLine(state, line);
  }
  WriteListLine(state, "");
}

}  // namespace

void WriteErrorList(MirvaState& state) {
  const auto entries = SortedWarnings(state);
  WriteIntroduction(state, !entries.empty());

  WriteListLine(state, kEqualsFrame);
  WriteListLine(state, ";      FEHLERLISTE");
  WriteListLine(state, kEqualsFrame);
  WriteListLine(state, "");

  std::optional<int> current;
  for (const auto& entry : entries) {
    const auto category = CategoryOf(entry);
    if (category && category != current) {
      WriteListLine(state, "");
      WriteListLine(state, kCategories[*category].heading);
      WriteListLine(state, kCategories[*category].explanation);
      WriteListLine(state, "");
      current = category;
    }
    WriteListLine(state, "; " + (entry.empty() ? std::string() : entry.substr(1)));
  }
  if (entries.empty()) {
    WriteListLine(state, "");
    WriteListLine(state, "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten");
  }
  WriteListLine(state, "");
}

}  // namespace mirva
