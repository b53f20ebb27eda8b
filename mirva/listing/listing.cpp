// The output listing from its header to the closing block, with the walk
// over the address space that picks a section writer for every address.
#include "mirva/listing/listing.h"

#include "common/console/messages.h"
#include "common/host/clock.h"
#include "common/host/paths.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/run_keys.h"
#include "mirva/listing/asm_labels.h"
#include "mirva/listing/code_section.h"
#include "mirva/listing/configured_blocks.h"
#include "mirva/listing/data_blocks.h"
#include "mirva/listing/data_bytes.h"
#include "mirva/listing/data_targets.h"
#include "mirva/listing/error_list.h"
#include "mirva/listing/line_writer.h"
#include "mirva/listing/listing_symbols.h"
#include "mirva/listing/outside_image.h"
#include "mirva/listing/references.h"
#include "mirva/listing/side_files.h"
#include "mirva/listing/unexplored.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mirva {
namespace {

const std::string kStarsLine = "; " + std::string(75, '*');

// One row of the dispatch: the first row whose condition holds on the saved
// attribute word picks the section writer.
struct DispatchRule {
  bool (*holds)(std::uint16_t attr, bool loaded);
  void (*write)(Listing& listing, int& address);
};

constexpr bool Any(std::uint16_t attr, std::uint16_t mask) { return (attr & mask) != 0; }
constexpr bool All(std::uint16_t attr, std::uint16_t mask) { return (attr & mask) == mask; }

constexpr DispatchRule kDispatch[] = {
    {[](std::uint16_t a, bool) { return All(a, STRING | BYTETABLE); }, ListBytes},
    {[](std::uint16_t a, bool) { return All(a, STRING | WORDTABLE); }, ListWords},
    {[](std::uint16_t a, bool) { return Any(a, STRING); }, ListString},
    {[](std::uint16_t a, bool) { return Any(a, BYTETABLE); }, ListByteTable},
    {[](std::uint16_t a, bool) { return Any(a, WORDTABLE); }, ListWordTable},
    {[](std::uint16_t a, bool loaded) { return loaded && Any(a, CODE); }, ListCode},
    {[](std::uint16_t a, bool) { return Any(a, kByteAccessMask) && Any(a, kBitAccessMask); },
     ListMixedSizeDataByte},
    {[](std::uint16_t a, bool) { return Any(a, kByteAccessMask); }, ListDataByte},
    {[](std::uint16_t a, bool) { return Any(a, kBitAccessMask); }, ListDataBitArray},
    {[](std::uint16_t a, bool) { return Any(a, kCallKindMask); }, ListJumpToSubroutineInData},
    {[](std::uint16_t a, bool) { return Any(a, kJumpKindMask); }, ListJumpIntoData},
    {[](std::uint16_t, bool) { return true; }, ListUnexplored},
};

void WriteHeaderBox(Listing& listing, const common::LocalTime& madeOn) {
  const std::string project = common::FileNamePart(listing.state.settings.inputFile);
  WriteListLine(listing, "");
  WriteListLine(listing, kEqualsFrame);
  WriteBoxLine(listing, "Project      : Listing of " + project);
  WriteBoxLine(listing, "Made on      : " + MadeOnText(madeOn));
  WriteBoxLine(listing, "Assembler    : AS05.EXE (as05_111.zip) von Kingswood Software");
  WriteBoxLine(listing, "Disassembler : MIRVA.EXE");
  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, "");
}

// The words of the text in lines of at most `width` characters; a word
// longer than that stands alone.
std::vector<std::string> WordLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What cut the analysis short, as the console showed it, so that the
// listing alone says what to mend.
void WriteAbortCause(Listing& listing, const AnalysisAbort& cause) {
  constexpr std::size_t kCauseWidth = 76;
  if (cause.message.empty()) return;
  WriteListLine(listing, ";  GRUND DES ABBRUCHS:");
  for (const std::string& line : WordLines(cause.message, kCauseWidth)) {
    WriteListLine(listing, ";  " + line);
  }
  const std::size_t end = cause.instruction.find_last_not_of(' ');
  WriteListLine(listing, ";  " + cause.instruction.substr(0, end == std::string::npos ? 0 : end + 1));
  WriteListLine(listing, "");
}

void WriteErrorBanner(Listing& listing) {
  const std::string lines[] = {
      kStarsLine,
      ";  DIESES LISTING WURDE TROTZ AUFTRETEN EINES FEHLERS GENERIERT",
      kStarsLine,
      "",
      ";  BITTE VERSUCHEN SIE DEN FEHLERGRUND ANHAND DIESES LISTINGS ZU FINDEN,",
      ";  ZU BESEITIGEN UND DANN DEN DISASSEMBLER NEU ZU STARTEN",
      "",
      ";  Z.Z. KOENNEN IN FOLGENDEN FAELLEN FEHLER AUFTRETEN:",
      "",
      ";  (A) der Disassembler hat Daten als ungueltigen Code ausgefuehrt",
      ";      in diesem Fall muss der Bereich mit Exclude von der Analyse",
      ";      ausgeschlossen werden",
      ";  (B) der Adress-Stack ist voll (aktuelle Groesse: " + DecimalText(kAddressStackTop) +
          " Eintraege)",
      ";      in diesem Fall kann ich leider auch nicht helfen",
      ";  (C) der Warn-Stack ist voll (aktuelle Groesse: " + DecimalText(kWarningStackTop) +
          " Eintraege)",
      ";      sehr viele Warnungen bedeuten meistens, das irgendetwas nicht",
      ";      stimmt; z.B. dass sich an sehr vielen Stellen Code- und Datenbereich",
      ";      ueberlappen",
      ";      dieser Fehler kann auch auftreten, wenn ein sehr grosses Programm",
      ";      exzessiven Gebrauch von der Zeiger-Adressierung mittles Index-",
      ";      Register macht",
      "",
      kStarsLine,
      "",
  };
  for (const auto& line : lines) WriteListLine(listing, line);
  WriteAbortCause(listing, listing.options.cause);
}

void WriteListingFrame(Listing& listing) {
  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, ";      AUSGABELISTING");
  WriteListLine(listing, kEqualsFrame);
  WriteListLine(listing, "");
  WriteListingLine(listing, ListingLine{kNoAddress, false, "", "org $0", {}, ""});
  if (IsAsmListing(listing)) {
    WriteListingLine(listing, ListingLine{kNoAddress, false, "", "noopt", {}, ""});
  }
  WriteListLine(listing, "");
}

// The first rule whose condition holds, -1 for none; the conditions are
// tested in line, one after the other.
template <std::size_t... Rule>
int FirstRuleHolding(std::uint16_t attr, bool loaded, std::index_sequence<Rule...>) {
  int found = -1;
  ((kDispatch[Rule].holds(attr, loaded) ? (found = static_cast<int>(Rule), true) : false) || ...);
  return found;
}

// `knownThrough`: the image gives every byte from the last look to there;
// the walk goes up, so one look serves the sections of a whole run.
void ListSection(Listing& listing, int& address, long& knownThrough) {
  const MirvaState& state = listing.state;
  const std::uint16_t attr = state.savedAttributes[address];
  if (address > knownThrough) knownThrough = KnownThrough(state, address);
  const bool loaded = address <= knownThrough;
  CollectReferences(listing, address);
  const int start = address;
  const int rule = FirstRuleHolding(attr, loaded, std::make_index_sequence<std::size(kDispatch)>());
  if (rule >= 0) kDispatch[rule].write(listing, address);
  // A writer never moves back; the walk always goes on.
  address = std::max(address, start);
  WriteNotes(listing, start, address);
}

void WriteClosingBlock(Listing& listing) {
  SectionOpen(listing);
  WriteComment(listing, "End of address room");
  SectionClose(listing);
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::string MadeOnText(const common::LocalTime& time) {
  using namespace std::chrono;
  long long seconds = time.hour * 3600LL + time.minute * 60LL + time.second;
  if (time.hundredths > 49) ++seconds;
  sys_days day = sys_days{year{time.year} / time.month / time.day};
  if (seconds >= 24 * 3600) {
    seconds -= 24 * 3600;
    day += days{1};
  }
  const year_month_day date{day};
  char yearText[16];
  std::snprintf(yearText, sizeof yearText, "%04d", static_cast<int>(date.year()));
  return TwoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) + "-" +
         TwoDigits(static_cast<int>(static_cast<unsigned>(date.day()))) + "-" + yearText + " at " +
         TwoDigits(static_cast<int>(seconds / 3600)) + ":" +
         TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
         TwoDigits(static_cast<int>(seconds % 60));
}

void WriteListingHeader(Listing& listing, const common::LocalTime& madeOn) {
  WriteHeaderBox(listing, madeOn);
  if (listing.options.cut) WriteErrorBanner(listing);
  WriteErrorList(listing);
  WriteListingFrame(listing);
}

void WriteBody(Listing& listing) {
  MirvaState& state = listing.state;
  long knownThrough = -1;
  for (int address = 0; address <= state.settings.maxAddr; ++address) {
    ListSection(listing, address, knownThrough);
    BreakPoll(state.console);
  }
  if (IsAsmListing(listing)) WriteUndefinedLabels(listing);
}

ListingOptions OptionsAsSet(const Settings& settings) {
  return ListingOptions{settings.listing, settings.readWrite.IsOn(), false, {}};
}

namespace {

// The console's word that the listing is written.
void FinishListing(MirvaState& state) {
  auto& console = state.console;
  console.Write(std::string(70, ' '));
  console.LineEnd();
  common::PrintWrapped(console, "Das Ausgabelisting wurde in die Datei " + state.settings.outputFile +
                                    " gespeichert.");
}

}  // namespace

void GenerateListing(MirvaState& state, const common::LocalTime& madeOn,
                     const ListingOptions& options) {
  // With the symbols on, the error list names the notes that found no line
  // of their own, which only the body shows. When the body finds notes the
  // header did not name, the file is written once more with them; the file
  // given up keeps the listing of the last run as it was.
  std::vector<UnplacedNote> named;
  for (int pass = 1;; ++pass) {
    common::TextFileWriter file(state.settings.outputFile);
    Listing listing(state, file, options);
    std::optional<ListingCopy> copy;
    if (SideFilesWanted(state.settings)) listing.watcher = &copy.emplace();
    PrepareSymbols(listing);
    listing.symbols.headerUnplaced = named;
    WriteListingHeader(listing, madeOn);
    WriteBody(listing);
    if (pass == 1 && listing.symbols.unplaced.size() != named.size()) {
      named = std::move(listing.symbols.unplaced);
      continue;
    }
    WriteClosingBlock(listing);
    file.Close();
    WriteSymbolOutput(listing);
    FinishListing(state);
    if (copy) WriteSideFiles(state, *copy);
    return;
  }
}

}  // namespace mirva
