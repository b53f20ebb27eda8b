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
// heading and explanation of its group in the error list, and the word the
// configuration names it by (NoWarn, in any letter case). Kinds that share
// a group share its heading.
struct WarningKindRow {
  WarningKind kind;
  char letter;
  std::string_view heading;
  std::string_view explanation;
  std::string_view word;
};

inline constexpr std::string_view kContradictionsHeading = "; UNLOGISCHE DOPPELBELEGUNGEN";
inline constexpr std::string_view kContradictionsExplanation =
    "; (Code- und Datenbereiche die sich ueberschneiden)";

// One row per kind, in the order of the kinds.
inline constexpr std::array<WarningKindRow, 7> kWarningKinds{{
    {WarningKind::IllegalOpcode, '@', "; FEHLER BEIM DISASSEMBLIEREN",
     "; (illegale Opcodes und aehnliches)", "Illegal"},
    {WarningKind::CodeInData, 'A', kContradictionsHeading, kContradictionsExplanation,
     "CodeInData"},
    {WarningKind::Overlap, 'B', kContradictionsHeading, kContradictionsExplanation, "Overlap"},
    {WarningKind::Exclude, 'C', "; SPRUENGE IN DEN EXCLUDE BEREICH",
     "; (der Exclude Bereich kann in der Konfigurationsdatei geaendert werden)", "Exclude"},
    {WarningKind::IndexedFlow, 'D', "; ADRESSIERUNG VON SPRUNGZIELEN UEBER DAS INDEX REGISTER",
     "; (die zusaetzlichen Startadressen koennen in der Konf.datei definiert werden)",
     "IndexedFlow"},
    {WarningKind::IndexedData, 'E', "; ADRESSIERUNG VON DATEN UEBER DAS INDEX REGISTER",
     "; (hiermit werden z.B. Tabellen angesprochen)", "IndexedData"},
    {WarningKind::OutsideSpace, 'F', "; ZUGRIFFE AUSSERHALB DES ADRESSRAUMS",
     "; (nicht vermerkt; mit RangeAbort = on bricht die Analyse hier ab)", "OutsideSpace"},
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

// The instruction of a warning that a start address of the configuration
// caused: none.
inline constexpr int kNoInstruction = -1;

struct Warning {
  WarningKind kind = WarningKind::IllegalOpcode;
  std::string text;
  // The instruction it is about (the byte of a contradiction), by which
  // NoWarn keeps it out of the error list.
  int at = kNoInstruction;
  // By kind, then by text in the order of its character codes.
  friend auto operator<=>(const Warning&, const Warning&) = default;
};

}  // namespace mirva
