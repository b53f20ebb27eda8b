// The symbols of the listing: naming operands and table entries, the notes
// under the lines, the error-list group of the notes without a line of their
// own, and the symbol file written after the listing.
#include "mirva/listing/listing_symbols.h"

#include "common/host/files.h"
#include "common/host/paths.h"
#include "common/instruction/instruction_set.h"
#include "common/instruction/symbol_table.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/attributes.h"
#include "mirva/listing/line_writer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mirva {
namespace {

constexpr std::size_t kSymbolSpace = 0x10000;

// The configured blocks whose inner addresses are named after their first:
// strings, byte and word tables, individually commented bytes and words,
// and the jump and vector tables, which are word areas.
constexpr std::uint16_t kNamedBlockBits = STRING | BYTETABLE | WORDTABLE;

std::vector<int> BlockStarts(const MirvaState& state) {
  const int maxAddr = state.settings.maxAddr;
  std::vector<int> starts(static_cast<std::size_t>(maxAddr) + 1, -1);
  for (int address = 0; address <= maxAddr; ++address) {
    const std::uint16_t attr = state.savedAttributes[static_cast<std::size_t>(address)];
    if ((attr & kNamedBlockBits) == 0) continue;
    const bool continues =
        address > 0 && (attr & TABLESTART) == 0 &&
        (state.savedAttributes[static_cast<std::size_t>(address) - 1] & kNamedBlockBits) ==
            (attr & kNamedBlockBits);
    starts[static_cast<std::size_t>(address)] =
        continues ? starts[static_cast<std::size_t>(address) - 1] : address;
  }
  return starts;
}

std::vector<Note> NotesOf(const MirvaState& state) {
  std::vector<Note> notes;
  for (const auto& [address, name] : state.names) {
    notes.push_back({address, NoteKind::Name, name});
  }
  for (const UserLabel& label : state.annotations.labels) {
    notes.push_back({label.address, NoteKind::Label, label.ident});
  }
  for (const UserComment& comment : state.annotations.comments) {
    notes.push_back({comment.address, NoteKind::Comment, comment.text});
  }
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return a.address != b.address ? a.address < b.address : a.kind < b.kind;
  });
  return notes;
}

std::string Address(long address) { return "$" + common::HexDigits(address, 4); }

// The comment lines of a note, in column 1 in both kinds: under its own
// line plain, under the line that holds it with its address in front.
void WriteNoteLines(Listing& listing, const Note& note, bool ownLine) {
  const std::string prefix = "; " + (ownLine ? "" : Address(note.address) + ": ");
  switch (note.kind) {
    case NoteKind::Comment:
      WriteListLine(listing, prefix + note.text);
      break;
    case NoteKind::Label:
      // On its own line the label line shows it.
      if (!ownLine) WriteListLine(listing, prefix + note.text);
      break;
    case NoteKind::Name: {
      const std::string* symbol = UserSymbol(listing, note.address);
      const auto parts = NameParts(note.text);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() || parts[i] == "-") continue;
        // The first part that became the symbol stands in the label line.
        if (i == 0 && ownLine && symbol != nullptr && *symbol == parts[0]) continue;
        WriteListLine(listing, prefix + std::string(parts[i]));
      }
      break;
    }
  }
}

// The line that holds the address: the nearest line start at or below it,
// from `first` on; else the given line.
int HolderLine(const Listing& listing, int address, int first, int holder) {
  for (int at = address; at >= first; --at) {
    if (listing.symbols.lineStarts.test(static_cast<std::size_t>(at))) return at;
  }
  return holder;
}

std::string_view KindWord(NoteKind kind) {
  switch (kind) {
    case NoteKind::Name: return "Name";
    case NoteKind::Label: return "Label";
    case NoteKind::Comment: return "Comment";
  }
  return {};
}

}  // namespace

void PrepareSymbols(Listing& listing) {
  MirvaState& state = listing.state;
  ListingSymbols& symbols = listing.symbols;
  symbols.on = state.settings.symbols.IsOn();
  if (!symbols.on) return;
  for (const auto& entry : state.annotations.symbols.ByAddress()) {
    if (entry.first >= 0 && static_cast<std::size_t>(entry.first) < kSymbolSpace) {
      symbols.hasUser.set(static_cast<std::size_t>(entry.first));
    }
  }
  symbols.blockStart = BlockStarts(state);
  symbols.notes = NotesOf(state);
}

// Most addresses have no symbol: a bit tells, and only the few that have
// one are looked up.
const std::string* UserSymbol(const Listing& listing, long address) {
  if (address < 0 || address >= static_cast<long>(kSymbolSpace) ||
      !listing.symbols.hasUser.test(static_cast<std::size_t>(address))) {
    return nullptr;
  }
  return listing.state.annotations.symbols.At(static_cast<int>(address));
}

std::optional<std::string> OperandName(Listing& listing, long value, common::OperandKind kind) {
  const std::size_t bit = static_cast<std::size_t>(value) & 0xFFFF;
  if (const std::string* symbol = UserSymbol(listing, value)) {
    listing.namedLabels.set(bit);
    return *symbol;
  }
  const auto& starts = listing.symbols.blockStart;
  if (value >= 0 && static_cast<std::size_t>(value) < starts.size()) {
    const int start = starts[static_cast<std::size_t>(value)];
    if (start >= 0 && start != value) {
      listing.namedLabels.set(static_cast<std::size_t>(start));
      const std::string* symbol = UserSymbol(listing, start);
      return (symbol != nullptr ? *symbol : common::AutomaticLabel(start)) + "+" +
             DecimalText(value - start);
    }
  }
  switch (kind) {
    case common::OperandKind::Offset8: return "o" + common::HexDigits(value, 2);
    case common::OperandKind::Offset16: return "o" + common::HexDigits(value, 4);
    case common::OperandKind::Address:
    case common::OperandKind::Target: break;
  }
  listing.namedLabels.set(bit);
  return common::AutomaticLabel(static_cast<int>(value));
}

void NameInstructionLine(Listing& listing, ListingLine& line, int opcode) {
  const common::Mode mode = common::FactsOf(opcode).mode;
  const bool sixteenBit = mode == common::Mode::Extended || mode == common::Mode::Indexed16;
  for (std::size_t i = 0; i < line.operands.size(); ++i) {
    const ListingOperand& operand = line.operands[i];
    // A 16-bit operand names the address under the mask; the asm source
    // adds the bits the mask takes away, so that it assembles to the bytes.
    const long named = sixteenBit ? operand.value & listing.state.settings.addressMask
                                  : operand.value;
    if (auto name = OperandName(listing, named, operand.kind)) {
      if (named != operand.value && IsAsmListing(listing)) {
        *name += "+" + DecimalText(operand.value - named);
      }
      NameOperand(line, i, *name);
    }
  }
  if (common::FactsOf(opcode).mode != common::Mode::Immediate || line.comment.empty()) return;
  const std::uint8_t value = common::ImageByte(listing.state.image, line.address + 1);
  if (value >= 0x20 && value <= 0x7e) {
    line.comment += " '";
    line.comment += static_cast<char>(value);
    line.comment += '\'';
  }
}

std::string EntryText(Listing& listing, int value, int digits) {
  if (const std::string* symbol = UserSymbol(listing, value)) {
    listing.namedLabels.set(static_cast<std::size_t>(value) & 0xFFFF);
    return *symbol;
  }
  return "$" + common::HexDigits(value, digits);
}

void WriteNotesWithSymbols(Listing& listing, int first, int last, int holder) {
  ListingSymbols& symbols = listing.symbols;
  while (symbols.nextNote < symbols.notes.size() &&
         symbols.notes[symbols.nextNote].address <= last) {
    const Note& note = symbols.notes[symbols.nextNote++];
    const auto at = static_cast<std::size_t>(note.address);
    if (note.kind == NoteKind::Name && symbols.namesShown.test(at)) continue;
    const bool ownLine = note.address >= first && symbols.lineStarts.test(at);
    WriteNoteLines(listing, note, ownLine);
    if (!ownLine) {
      symbols.unplaced.push_back(
          {note, HolderLine(listing, note.address, first, holder >= 0 ? holder : first)});
    }
  }
}

bool HasUnplacedNotes(const Listing& listing) { return !listing.symbols.headerUnplaced.empty(); }

void WriteUnplacedNotes(Listing& listing) {
  if (!HasUnplacedNotes(listing)) return;
  WriteListLine(listing, "");
  WriteListLine(listing, "; NAMEN OHNE EIGENE ZEILE");
  WriteListLine(listing, "; (Name, Label und Comment an Adressen, an denen keine Zeile beginnt)");
  WriteListLine(listing, "");
  for (const UnplacedNote& entry : listing.symbols.headerUnplaced) {
    const std::string text = entry.note.kind == NoteKind::Label
                                 ? entry.note.text
                                 : "\"" + entry.note.text + "\"";
    WriteListLine(listing, "; " + std::string(KindWord(entry.note.kind)) + " " +
                               Address(entry.note.address) + " " + text +
                               " steht in der Zeile " + Address(entry.line) + ".");
  }
}

void WriteSymbolOutput(const Listing& listing) {
  const MirvaState& state = listing.state;
  const std::string& path = state.annotations.symbolOutput;
  if (!listing.symbols.on || path.empty()) return;
  common::TextFileWriter file(path);
  file.WriteLine("; Symbole des Listings von " + common::FileNamePart(state.settings.inputFile));
  const auto automatic = listing.definedLabels | listing.namedLabels;
  for (std::size_t address = 0; address < kSymbolSpace; ++address) {
    const std::string* symbol = UserSymbol(listing, static_cast<long>(address));
    if (symbol == nullptr && !automatic.test(address)) continue;
    const int value = static_cast<int>(address);
    file.WriteLine((symbol != nullptr ? *symbol : common::AutomaticLabel(value)) + " = " +
                   Address(value));
  }
  file.Close();
}

}  // namespace mirva
