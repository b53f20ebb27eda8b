// The error list: the warnings of the analysis and of the overlap check,
// sorted and grouped under their category headings.
#include "mirva/listing/error_list.h"

#include "common/host/paths.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_symbols.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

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

std::vector<Warning> SortedWarnings(const MirvaState& state) {
  std::vector<Warning> entries(state.warnings.begin(), state.warnings.begin() + (state.warningTop + 1));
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
  const bool some = !entries.empty() || HasUnplacedNotes(listing);
  WriteIntroduction(listing, some);

  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, ";      FEHLERLISTE");
  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, "");

  // A group's heading stands before its first warning; the kinds of one
  // group stand side by side in the sorted list.
  std::optional<std::string_view> heading;
  for (const Warning& entry : entries) {
    const WarningKindRow& row = RowOf(entry.kind);
    if (row.heading != heading) {
      WriteListLine(listing, "");
      WriteListLine(listing, row.heading);
      WriteListLine(listing, row.explanation);
      WriteListLine(listing, "");
      heading = row.heading;
    }
    WriteListLine(listing, "; " + entry.text);
  }
  WriteUnplacedNotes(listing);
  if (!some) {
    WriteListLine(listing, "");
    WriteListLine(listing, "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten");
  }
  WriteListLine(listing, "");
}

}  // namespace mirva
