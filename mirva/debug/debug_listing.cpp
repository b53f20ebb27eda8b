// The debug listing file: address stack, attribute lists, cross references,
// warnings, options and a hex dump of the address space.
#include "mirva/debug/debug_listing.h"

#include "common/host/files.h"
#include "common/instruction/formatter.h"
#include "mirva/analysis/warnings.h"
#include "mirva/debug/status_lists.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mirva {
namespace {

constexpr int kTitleWidth = 64;
constexpr int kLineWidth = 79;
constexpr std::size_t kReferencesPerLine = 4;
// With the indent of two, four entries of 19 columns make a line of 78.
constexpr std::size_t kReferenceColumns = 19;
// A full line has 69 columns: four digits of address, a blank and 64 digits for the bytes.
constexpr int kDumpBytesPerLine = 32;

// The name of each attribute bit, by its number; a cross reference is named
// after the bit its kind sets.
class DebugListingFile {
 public:
  explicit DebugListingFile(std::string_view fileName) : file_(fileName) {}

  void Line(std::string_view text) { file_.WriteLine(text); }
  void Empty() { file_.WriteLine({}); }
  // An empty line, the heading lines, an empty line.
  void Heading(std::initializer_list<std::string_view> lines) {
    Empty();
    for (std::string_view line : lines) Line(line);
    Empty();
  }
  // A comma list over as many lines as it takes.
  void List(std::string text) {
    // The text is written at least once, so an empty list still gets its line. Each chunk is taken
    // off the front of the text, which ends the loop.
    do {
      Line(common::TakeListChunk(text, kLineWidth));
    } while (!text.empty());
  }
  void Close() { file_.Close(); }

 private:
  common::TextFileWriter file_;
};

// The last element of the table is left out: 257 entries give 255 at most, or maxAddr if that is
// smaller. A table of fewer than two entries gives a negative result, and the loop over the
// addresses does not run.
int LastAddress(const MirvaState& state, std::size_t tableSize) {
  return std::min(state.settings.maxAddr, static_cast<int>(tableSize) - 2);
}

void WriteTitle(DebugListingFile& file, std::string_view situation) {
  file.Empty();
  file.Line("Debug-Listing");
  // The rule is as long as the heading above it, 13 characters; \xc4 is the horizontal line of
  // code page 437.
  file.Line(std::string(13, '\xc4'));
  std::string title = "Ausgegeben von MIRVA.EXE";
  if (!situation.empty()) title += " " + std::string(situation);
  // TakeWordChunk removes what it returns and takes at least one character from a text that is not
  // empty, so this loop ends.
  do {
    file.Line(TakeWordChunk(title, kTitleWidth));
  } while (!title.empty());
}

void WriteStack(DebugListingFile& file, const MirvaState& state) {
  file.Heading({"Adressstack-Belegung:"});
  // addressTop is the index of the topmost entry, so a negative value means an empty stack.
  if (state.addressTop < 0) {
    file.Line("Der Stack ist leer.");
    return;
  }
  std::string text = "STACK    : ";
  // From the top down: $0010 with $0020 pushed after it is listed as $0020,$0010. Index 0 comes
  // last and gets no comma.
  for (int i = state.addressTop; i >= 0; --i) {
    text += "$" + common::HexDigits(state.addressStack[static_cast<std::size_t>(i)], 4);
    if (i > 0) text += ",";
  }
  file.List(text);
}

void WriteAttributeGroup(DebugListingFile& file, const MirvaState& state, AttributeGroup group) {
  for (const AttributeRow& row : kAttributeRows) {
    if (row.group == group) file.List(AttributeLabel(row) + AttributeList(state, row));
  }
}

std::string ReferenceText(const CrossReference& reference) {
  // The number of the kind is the index into the attribute bits; the remainder keeps it inside the
  // table.
  std::string text =
      common::HexDigits(reference.from, 4) + " (" +
      std::string(AttributeBitAt(static_cast<std::size_t>(reference.kind) % kAttributeBits.size()).name);
  if (reference.kind == RefKind::BitRead || reference.kind == RefKind::BitWritten) {
    text += " #" + std::to_string(reference.bit);
  }
  text += ")";
  // Pads to the column width but never cuts: an entry longer than 19 keeps its full text and moves
  // those after it to the right.
  text.resize(std::max(text.size(), kReferenceColumns), ' ');
  return text;
}

// The entries in the order they were recorded, four to a line.
void WriteReferencesOf(DebugListingFile& file, ReferenceView references) {
  for (std::size_t first = 0; first < references.size(); first += kReferencesPerLine) {
    std::string line = "  ";
    // Six references give a line of four and a line of two; the minimum keeps the last line inside
    // the view.
    const std::size_t end = std::min(references.size(), first + kReferencesPerLine);
    for (std::size_t k = first; k < end; ++k) line += ReferenceText(references[k]);
    file.Line(line);
  }
}

void WriteReferences(DebugListingFile& file, const MirvaState& state) {
  file.Heading({"Array zum Speichern von wo aus auf welche Adresse und auf welche Art",
                "zugegriffen wird:"});
  const int last = LastAddress(state, state.xrefs.size());
  for (int address = 0; address <= last; ++address) {
    const ReferenceView references = state.xrefs[static_cast<std::size_t>(address)];
    // Addresses that nothing refers to get no line, which keeps the list short for a large space.
    if (references.empty()) continue;
    file.Line(common::HexDigits(address, 4) + ":");
    WriteReferencesOf(file, references);
  }
}

void WriteWarnings(DebugListingFile& file, const MirvaState& state) {
  file.Heading({"Warnungen und Fehler die waehrend der Analyse aufgetreten sind:"});
  // The index of the last warning, not their number: 0 means one warning, and a negative value
  // writes KEINE and skips the loop.
  const int top = state.warningTop;
  if (top < 0) file.Line("KEINE");
  for (int i = 0; i <= top; ++i) {
    const Warning& warning = state.warnings[static_cast<std::size_t>(i)];
    file.Line(KindLetter(warning.kind) + warning.text);
  }
}

// The number the configuration gives the listing kind: 0 normal, 1 asm.
int ListingNumber(ListingKind kind) { return kind == ListingKind::Asm ? 1 : 0; }

void WriteOptions(DebugListingFile& file, const MirvaState& state, bool readWriteLeftOut) {
  const Settings& settings = state.settings;
  file.Heading({"Optionen, die in der Konfigurationsdatei gesetzt werden koennen:"});
  file.Line("MaxAddr:" + DecimalPrintForm(settings.maxAddr));
  file.Line("Org:" + DecimalPrintForm(settings.org));
  file.Line("InputFile: " + settings.inputFile);
  file.Line("OutputFile: " + settings.outputFile);
  file.Line("MnemonicFile: " + settings.mnemonicFile);
  file.Line("MarkLabels:" + DecimalPrintForm(settings.markLabels.Value()));
  // When the caller asks for it, ReadWrite is listed as 0 whatever the setting holds; the setting
  // itself is not changed.
  const int readWrite = readWriteLeftOut ? 0 : settings.readWrite.Value();
  file.Line("ReadWrite:" + DecimalPrintForm(readWrite));
  file.Line("Listing:" + DecimalPrintForm(ListingNumber(settings.listing)));
  file.Line("Species:" + DecimalPrintForm(settings.species.Value()));
}

void WriteMemoryDump(DebugListingFile& file, const MirvaState& state) {
  file.Heading({"Inhalt des virtuellen Adressraums des Disassemblers:"});
  const std::vector<std::uint8_t>& bytes = state.image.bytes;
  // The dump ends at maxAddr or at the last byte of the image, whichever comes first. An empty
  // image gives -1 and just the heading.
  const int last = std::min(state.settings.maxAddr, static_cast<int>(bytes.size()) - 1);
  for (int start = 0; start <= last; start += kDumpBytesPerLine) {
    std::string line = common::HexDigits(start, 4) + " ";
    // The last line may be shorter: 40 bytes give one line of 32 and one of 8.
    const int end = std::min(start + kDumpBytesPerLine - 1, last);
    for (int address = start; address <= end; ++address) {
      line += common::HexDigits(bytes[static_cast<std::size_t>(address)], 2);
    }
    file.Line(line);
  }
}

}  // namespace

void WriteDebugListing(MirvaState& state, std::string_view fileName, std::string_view situation,
                       bool readWriteLeftOut) {
  // The console line stays open while the file is written; the "ok." at the end completes it, and
  // only after Close has returned.
  state.console.Write("Ich lege das Debuglisting " + std::string(fileName) + " an..");
  DebugListingFile file(fileName);
  WriteTitle(file, situation);
  WriteStack(file, state);
  file.Heading({"In " + state.configName + " vom Anwender definierte Adressbereiche:"});
  WriteAttributeGroup(file, state, AttributeGroup::ConfiguredRanges);
  file.Heading({"Vom Disassembler selbstaendig gefundene Datenbereiche, die byte- oder",
                "bitweise gelesen oder geschrieben werden:"});
  WriteAttributeGroup(file, state, AttributeGroup::DataFound);
  file.Heading({"Vom Disassembler selbstaendig gefundene Codebereiche und Startpunkte von",
                "Subroutinen und Sprungzielen:"});
  WriteAttributeGroup(file, state, AttributeGroup::CodeFound);
  WriteReferences(file, state);
  WriteWarnings(file, state);
  WriteOptions(file, state, readWriteLeftOut);
  WriteMemoryDump(file, state);
  file.Close();
  state.console.WriteLine("ok.");
}

// Takes as many whole words off the front of the text as fit the width and leaves the rest in it.
// With width 10, "eins zwei drei" gives "eins zwei", as 4 + 4 + 1 is 9, and leaves "drei", since 9
// + 4 + 1 is 14.
std::string TakeWordChunk(std::string& text, int width) {
  // A width below 1 counts as 1; with 0 a call could take nothing, and a caller that loops until
  // the text is empty would not end.
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t blank = text.find(' ', pos);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(pos, blank - pos);
    if (out.empty()) {
      // A first word that is too long is cut at the width and its rest stays for the next call:
      // "abcdef" with width 4 gives "abcd", then "ef".
      if (word.size() > limit) {
        out = word.substr(0, limit);
        pos += limit;
        break;
      }
      out = word;
    } else if (out.size() + word.size() + 1 <= limit) {
      out += " " + word;
    } else {
      // pos still stands at the word that did not fit, so the next chunk starts with it; the blank
      // before it is dropped.
      break;
    }
    pos = blank + 1;
    if (blank >= text.size()) break;
  }
  // After the last word pos is one past the size, where substr would throw, so the position is
  // tested first.
  text = pos < text.size() ? text.substr(pos) : std::string();
  return out;
}

// The place of the sign is always filled and a blank follows the digits: 5 gives " 5 " and -5
// gives "-5 ". This is why the option labels end at the colon.
std::string DecimalPrintForm(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

}  // namespace mirva
