// The symbols in the listing: the names of operands and table entries, the
// label lines of the user's symbols, the comments and names written under
// the lines that hold them, and the file of the listing's symbols.
#pragma once

#include "common/instruction/formatter.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace mirva {

// Sets up the symbols of the listing when they are on: the user's symbols
// by address, the configured blocks their addresses lie in, the notes.
void PrepareSymbols(Listing& listing);

inline bool SymbolsOn(const Listing& listing) { return listing.symbols.on; }

// The user-given symbol of the address; nullptr when it has none.
const std::string* UserSymbol(const Listing& listing, long address);

// The text of an operand that names `value`: the user's symbol, the symbol
// of the configured block it lies in and the offset ("Tabelle+3"), or the
// automatic label ("l0130", an offset "oa0" or "o0300").
std::optional<std::string> OperandName(Listing& listing, long value, common::OperandKind kind);

// Writes the names of an instruction line's operands, and the character of
// a printable immediate at the end of its comment.
void NameInstructionLine(Listing& listing, ListingLine& line, int opcode);

// A table entry: the user's symbol of the address, else "$" and its digits.
std::string EntryText(Listing& listing, int value, int digits);

// The comments, and the names and labels no header or label line showed, of
// the addresses first..last that a line or block just written holds; one
// that begins no line of its own is listed as landed in the line at its
// nearest line start from `first` on, else in the line at `holder` (a
// directive's line that holds continuation lines), else at `first`.
// Listings without symbols have no notes, and the test for that is made in
// line, as the walk asks for notes after nearly every line.
void WriteNotesWithSymbols(Listing& listing, int first, int last, int holder);
inline void WriteNotes(Listing& listing, int first, int last, int holder = -1) {
  if (SymbolsOn(listing)) WriteNotesWithSymbols(listing, first, last, holder);
}

// The error-list group of the names, labels and comments whose address
// begins no line; nothing when there are none.
bool HasUnplacedNotes(const Listing& listing);
void WriteUnplacedNotes(Listing& listing);

// SymbolOutput: every symbol of the listing, user-given and automatic, by
// address, as "ident = $hhhh" lines.
void WriteSymbolOutput(const Listing& listing);

}  // namespace mirva
