// The warnings of the analysis: their kinds, and one warning with its text.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirva {

// The kinds of warnings. The error list sorts by kind first, so the kinds
// stand in the order of its groups.
enum class WarningKind : std::uint8_t {
  IllegalOpcode,  // errors while disassembling
  CodeInData,     // code running into data
  Overlap,        // contradictory assignments found after the analysis
  Exclude,        // flow into the excluded area or beyond the address space
  IndexedFlow,    // jumps and calls through the index register
  IndexedData,    // data accesses through the index register
  OutsideSpace,   // accesses and targets outside the address space, passed over
};

// What each kind is called where it is shown: its letter before a warning
// shown whole (the console of the debug mode, the debug listing), and the
// heading and explanation of its group in the error list. Kinds that share a
// group share its heading.
struct WarningKindRow {
  WarningKind kind;
  char letter;
  std::string_view heading;
  std::string_view explanation;
};

inline constexpr std::string_view kContradictionsHeading = "; UNLOGISCHE DOPPELBELEGUNGEN";
inline constexpr std::string_view kContradictionsExplanation =
    "; (Code- und Datenbereiche die sich ueberschneiden)";

// One row per kind, in the order of the kinds.
inline constexpr std::array<WarningKindRow, 7> kWarningKinds{{
    {WarningKind::IllegalOpcode, '@', "; FEHLER BEIM DISASSEMBLIEREN",
     "; (illegale Opcodes und aehnliches)"},
    {WarningKind::CodeInData, 'A', kContradictionsHeading, kContradictionsExplanation},
    {WarningKind::Overlap, 'B', kContradictionsHeading, kContradictionsExplanation},
    {WarningKind::Exclude, 'C', "; SPRUENGE IN DEN EXCLUDE BEREICH",
     "; (der Exclude Bereich kann in der Konfigurationsdatei geaendert werden)"},
    {WarningKind::IndexedFlow, 'D', "; ADRESSIERUNG VON SPRUNGZIELEN UEBER DAS INDEX REGISTER",
     "; (die zusaetzlichen Startadressen koennen in der Konf.datei definiert werden)"},
    {WarningKind::IndexedData, 'E', "; ADRESSIERUNG VON DATEN UEBER DAS INDEX REGISTER",
     "; (hiermit werden z.B. Tabellen angesprochen)"},
    {WarningKind::OutsideSpace, 'F', "; ZUGRIFFE AUSSERHALB DES ADRESSRAUMS",
     "; (nicht vermerkt; mit RangeAbort = on bricht die Analyse hier ab)"},
}};

constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < kWarningKinds.size(); ++i) {
    if (static_cast<std::size_t>(kWarningKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsInKindOrder(), "one row per warning kind, in the order of the kinds");

constexpr const WarningKindRow& RowOf(WarningKind kind) {
  return kWarningKinds[static_cast<std::size_t>(kind)];
}

// The letter that marks a warning of the kind where it is shown whole: "@",
// "A" to "F".
constexpr char KindLetter(WarningKind kind) { return RowOf(kind).letter; }

struct Warning {
  WarningKind kind = WarningKind::IllegalOpcode;
  std::string text;
  // By kind, then by text in the order of its character codes.
  friend auto operator<=>(const Warning&, const Warning&) = default;
};

}  // namespace mirva
