// The error list: the warnings of the analysis and of the overlap check,
// sorted and grouped under their category headings.
#include "mirva/listing/error_list.h"

#include "common/host/paths.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/mirva_state.h"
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

// The warnings in their order, by kind, then text; equal ones are alike in
// all they show.
std::vector<const Warning*> SortedWarnings(const MirvaState& state) {
  std::vector<const Warning*> entries;
  entries.reserve(static_cast<std::size_t>(state.warningTop + 1));
  for (int i = 0; i <= state.warningTop; ++i) entries.push_back(&state.warnings[i]);
  std::sort(entries.begin(), entries.end(),
            [](const Warning* a, const Warning* b) { return *a < *b; });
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

// The warnings the error list shows, and how many of them each NoWarn of
// the configuration keeps out of it (a warning counts for the first that
// takes it).
struct ShownWarnings {
  std::vector<const Warning*> shown;
  std::vector<int> silenced;  // by NoWarn, in the order of the settings
};

ShownWarnings FilterWarnings(const std::vector<const Warning*>& entries,
                             const Settings& settings) {
  ShownWarnings result;
  result.silenced.assign(settings.noWarn.size(), 0);
  result.shown.reserve(entries.size());
  for (const Warning* warning : entries) {
    const Warning& entry = *warning;
    const auto filter = std::find_if(settings.noWarn.begin(), settings.noWarn.end(),
                                     [&](const SilencedWarnings& f) {
                                       return f.kind == entry.kind && entry.at >= f.from &&
                                              entry.at <= f.to;
                                     });
    if (filter == settings.noWarn.end()) {
      result.shown.push_back(warning);
    } else {
      ++result.silenced[static_cast<std::size_t>(filter - settings.noWarn.begin())];
    }
  }
  return result;
}

// One group: its heading, its warnings, and a line for each NoWarn of its
// kinds that kept warnings out of it.
void WriteGroup(Listing& listing, std::string_view heading, std::string_view explanation,
                const ShownWarnings& warnings) {
  const Settings& settings = listing.state.settings;
  const auto inGroup = [heading](WarningKind kind) { return RowOf(kind).heading == heading; };
  const bool anyShown = std::any_of(warnings.shown.begin(), warnings.shown.end(),
                                    [&](const Warning* entry) { return inGroup(entry->kind); });
  bool anySilenced = false;
  for (std::size_t i = 0; i < settings.noWarn.size(); ++i) {
    anySilenced = anySilenced || (inGroup(settings.noWarn[i].kind) && warnings.silenced[i] != 0);
  }
  if (!anyShown && !anySilenced) return;
  WriteListLine(listing, "");
  WriteListLine(listing, heading);
  WriteListLine(listing, explanation);
  WriteListLine(listing, "");
  std::string line;
  for (const Warning* entry : warnings.shown) {
    if (!inGroup(entry->kind)) continue;
    line.assign("; ");
    line += entry->text;
    WriteListLine(listing, line);
  }
  for (std::size_t i = 0; i < settings.noWarn.size(); ++i) {
    const SilencedWarnings& filter = settings.noWarn[i];
    if (!inGroup(filter.kind) || warnings.silenced[i] == 0) continue;
    WriteListLine(listing, "; (" + std::to_string(warnings.silenced[i]) + " Warnungen in $" +
                               common::HexDigits(filter.from, 4) + "-$" +
                               common::HexDigits(filter.to, 4) + " unterdrueckt)");
  }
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

  // The groups in the order of their kinds; the kinds of one group stand
  // side by side.
  const ShownWarnings warnings = FilterWarnings(entries, listing.state.settings);
  std::optional<std::string_view> heading;
  for (const WarningKindRow& row : kWarningKinds) {
    if (row.heading == heading) continue;
    heading = row.heading;
    WriteGroup(listing, row.heading, row.explanation, warnings);
  }
  WriteUnplacedNotes(listing);
  if (!some) {
    WriteListLine(listing, "");
    WriteListLine(listing, "; beim Disassemblieren sind keine Fehler oder Warnungen aufgetreten");
  }
  WriteListLine(listing, "");
}

}  // namespace mirva
