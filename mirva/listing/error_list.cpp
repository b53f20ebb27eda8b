// The error list: the warnings of the analysis and of the overlap check,
// sorted and grouped under their category headings.
#include "mirva/listing/error_list.h"

#include "common/host/paths.h"
#include "mirva/listing/line_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    {"; ZUGRIFFE AUSSERHALB DES ADRESSRAUMS",
     "; (nicht vermerkt; mit RangeAbort = on bricht die Analyse hier ab)"},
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

// The heading a warning stands under; code in data and the contradictions
// found after the analysis share one.
int CategoryOf(WarningKind kind) {
  switch (kind) {
    case WarningKind::IllegalOpcode: return 0;
    case WarningKind::CodeInData:
    case WarningKind::Overlap: return 1;
    case WarningKind::Exclude: return 2;
    case WarningKind::IndexedFlow: return 3;
    case WarningKind::IndexedData: return 4;
    case WarningKind::OutsideSpace: return 5;
  }
  return 0;
}

std::vector<Warning> SortedWarnings(const MirvaState& state) {
  const int top = std::min(state.warningTop, kWarningStackTop);
  std::vector<Warning> entries(state.warnings.begin(), state.warnings.begin() + (top + 1));
  std::sort(entries.begin(), entries.end());
  return entries;
}

void WriteIntroduction(Listing& listing, bool some) {
  const std::string input = common::FileNamePart(listing.state.settings.inputFile);
  WriteListLine(listing,
                "; Dieses Textfile wurde automatisch mit dem Disassembler MIRVA.EXE aus der");
  std::string fileLine = "; Datei " + input + " generiert.";
  if (some) fileLine += " Es folgt eine Liste der Fehler und Warnungen ";
  WriteListLine(listing, fileLine);
  if (some) {
    for (const auto line : kExplanation) WriteListLine(listing, line);
  }
  WriteListLine(listing, "");
}

}  // namespace

void WriteErrorList(Listing& listing) {
  const auto entries = SortedWarnings(listing.state);
  WriteIntroduction(listing, !entries.empty());

  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, ";      FEHLERLISTE");
  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, "");

  std::optional<int> current;
  for (const Warning& entry : entries) {
    const int category = CategoryOf(entry.kind);
    if (category != current) {
      WriteListLine(listing, "");
      WriteListLine(listing, kCategories[category].heading);
      WriteListLine(listing, kCategories[category].explanation);
      WriteListLine(listing, "");
      current = category;
    }
    WriteListLine(listing, "; " + entry.text);
  }
  if (entries.empty()) {
    WriteListLine(listing, "");
    WriteListLine(listing, "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten");
  }
  WriteListLine(listing, "");
}

}  // namespace mirva
