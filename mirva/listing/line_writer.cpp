// The line writer of the listing and the small primitives built on it: box
// lines, comment lines, section frames, title blocks and number texts.
#include "mirva/listing/line_writer.h"

#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/asm_labels.h"
#include "mirva/listing/listing_line.h"
#include "mirva/listing/listing_symbols.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

constexpr std::string_view kDashLine =
    "; ---------------------------------------------------------------------------";
constexpr std::string_view kCommentIndent = "      ";
constexpr std::size_t kBoxLength = 75;
constexpr std::size_t kBoxTextStart = 6;  // the text starts at the 7th character

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Whether the line, without its trailing blanks, is written: not an empty
// line after another. The watcher learns of the line to be written.
bool TakesLine(Listing& listing, std::string_view line) {
  if (line.empty()) {
    if (listing.lastLineBlank) return false;
    listing.lastLineBlank = true;
  } else {
    listing.lastLineBlank = false;
  }
  if (listing.watcher != nullptr) listing.watcher->LineWritten(line);
  return true;
}

// With the symbols on, a line that begins at an address with a user-given
// symbol is preceded by the symbol as its label: in the listing in the text
// column, in the assembler's source in column 1, where the line itself then
// carries no automatic label and an equate takes the symbol in its own line.
// Answers whether it wrote the line too.
bool WriteSymbolLabel(Listing& listing, const ListingLine& line) {
  if (line.address == kNoAddress) return false;
  listing.symbols.lineStarts.set(static_cast<std::size_t>(line.address) & 0xFFFF);
  const std::string* symbol = UserSymbol(listing, line.address);
  if (symbol == nullptr) return false;
  if (!IsAsmListing(listing)) {
    WriteListLine(listing, std::string(kTextColumn, ' ') + *symbol + ":");
    return false;
  }
  listing.definedLabels.set(static_cast<std::size_t>(line.address) & 0xFFFF);
  ListingLine unlabelled = line;
  unlabelled.labelled = false;
  FormatListingLine(unlabelled, ListingKind::Asm, listing.formattedLine);
  std::string label = *symbol + ":";
  if (line.text.starts_with("equ ")) {
    label.resize(std::max(label.size() + 1, kAsmTextColumn), ' ');
    const std::string labelled = label + listing.formattedLine.substr(kAsmTextColumn);
    if (listing.watcher != nullptr) listing.watcher->RecordWritten(unlabelled, labelled);
    WriteListLine(listing, labelled);
    return true;
  }
  WriteListLine(listing, label);
  if (listing.watcher != nullptr) listing.watcher->RecordWritten(unlabelled, listing.formattedLine);
  WriteListLine(listing, listing.formattedLine);
  return true;
}

}  // namespace

std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto bar = name.find('|', start);
    if (bar == std::string_view::npos) {
      parts.push_back(name.substr(start));
      return parts;
    }
    parts.push_back(name.substr(start, bar - start));
    start = bar + 1;
  }
}

void WriteListLine(Listing& listing, std::string_view text) {
  const std::string_view line = WithoutTrailingBlanks(text);
  if (TakesLine(listing, line)) listing.file.WriteLine(line);
}

void EndListLine(Listing& listing, std::string_view room) {
  const std::string_view line = WithoutTrailingBlanks(room);
  if (TakesLine(listing, line)) listing.file.EndLine(line.size());
}

void WriteEndedLines(Listing& listing, std::string_view lines) {
  if (lines.empty()) return;
  listing.lastLineBlank = false;
  if (listing.watcher != nullptr) {
    common::ForEachEndedLine(lines,
                             [&listing](std::string_view line) { listing.watcher->LineWritten(line); });
  }
  listing.file.WriteEndedLines(lines);
}

void WriteListingLine(Listing& listing, const ListingLine& line) {
  const ListingKind kind = listing.options.kind;
  // With the symbols on, the labels are noted in both kinds: the symbol
  // file names them.
  if (kind == ListingKind::Asm || SymbolsOn(listing)) NoteLabels(listing, line);
  if (SymbolsOn(listing) && WriteSymbolLabel(listing, line)) return;
  FormatListingLine(line, kind, listing.formattedLine);
  if (listing.watcher != nullptr) listing.watcher->RecordWritten(line, listing.formattedLine);
  WriteListLine(listing, listing.formattedLine);
}

void WriteBoxLine(Listing& listing, std::string_view text) {
  std::string box = "==" + std::string(kBoxLength - 4, ' ') + "==";
  const auto shown = text.substr(0, kBoxLength - kBoxTextStart);
  box.replace(kBoxTextStart, shown.size(), shown);
  WriteListLine(listing, "; " + box);
}

void WriteComment(Listing& listing, std::string_view text) {
  const std::size_t length = 1 + kCommentIndent.size() + text.size();
  char* const line = ListLineRoom(listing, length);
  line[0] = ';';
  kCommentIndent.copy(line + 1, kCommentIndent.size());
  text.copy(line + 1 + kCommentIndent.size(), text.size());
  EndListLine(listing, std::string_view(line, length));
}

void SectionOpen(Listing& listing) {
  WriteListLine(listing, "");
  WriteListLine(listing, kDashLine);
}

void SectionClose(Listing& listing) {
  WriteListLine(listing, kDashLine);
  WriteListLine(listing, "");
}

void WriteTitleBlock(Listing& listing, int address, std::string_view defaultTitle) {
  const MirvaState& state = listing.state;
  if (listing.watcher != nullptr) listing.watcher->SectionBegun(address, defaultTitle);
  const std::string_view name = state.names[address];
  if (name.empty()) {
    WriteComment(listing, defaultTitle);
    return;
  }
  listing.symbols.namesShown.set(static_cast<std::size_t>(address));
  const auto parts = NameParts(name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    if (parts[i] == "-") {
      SectionClose(listing);
      SectionOpen(listing);
    } else if (parts[i].empty() && last) {
      WriteComment(listing, defaultTitle);
    } else {
      WriteComment(listing, parts[i]);
    }
  }
}

std::string DecimalText(long number) { return std::to_string(number); }

}  // namespace mirva
