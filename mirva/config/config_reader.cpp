// Reading the configuration file line by line: the keyword table, the value
// checks and the work that follows the last line.
// Texts are code page 437 (\201 is u-umlaut, \204 a-umlaut, \224 o-umlaut).
#include "mirva/config/config_reader.h"

#include "common/host/cp437.h"
#include "common/host/files.h"
#include "common/host/host_path.h"
#include "common/host/paths.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/opcode_table.h"
#include "mirva/analysis/attributes.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/analysis/warning_kinds.h"
#include "mirva/config/address_commands.h"
#include "mirva/config/config_errors.h"
#include "mirva/config/config_syntax.h"
#include "mirva/config/config_values.h"
#include "mirva/config/default_config.h"
#include "mirva/config/run_files.h"
#include "mirva/config/symbol_commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace mirva {
namespace {

// MaxAddr leaves room for the direct page and reaches the top of a 32 KB
// part; the tables then run to $8000.
constexpr int kLowestMaxAddr = 0xFF;
constexpr int kHighestMaxAddr = 0x7FFF;

// Chooses the branch of ReadValues and with it the fields of ConfigValues that get filled. An
// action that reads a field its kind does not fill sees the default and no error.
enum class ValueKind {
  Integer,
  SpaceTop,
  Text,
  Flag,
  ListingWord,
  Range,
  Address,
  AddressAndName,
  Values,  // the values as they stand, read by the action
  Any
};
// NoImageYet refuses a line after InputFile, ImageLoaded one before it. CheckPrecondition tests
// this before the values are looked at.
enum class Precondition { None, NoImageYet, ImageLoaded };

// The values of a line, read by the kind of its keyword.
struct ConfigValues {
  int number = 0;  // integer, address, start of a range
  int to = 0;      // end of a range
  Flag flag = Flag::Off();
  ListingKind listing = ListingKind::Normal;
  std::string text;
  // Empty when the line gives no name; PrepareArea and StartCommand then store none.
  std::optional<std::string> name;
  ValueList values;
};

using Action = void (*)(ConfigReader& reader, std::string_view displayName,
                        const ConfigValues& values);

// Line errors quote the keyword as it was looked up, so an alias appears as the alias, while
// definition errors show displayName. An empty alias means there is none. The preconditionCode is
// read only when the precondition fails, so rows with Precondition::None carry kWholeMessage
// merely to fill the field.
struct KeywordRow {
  std::string_view keyword;  // lower case
  std::string_view alias;
  std::string_view displayName;
  ValueKind kind;
  Precondition precondition;
  DefinitionError preconditionCode;
  Action action;
};

Settings& SettingsOf(ConfigReader& reader) { return reader.state.settings; }

// Declared here because the keyword table calls it, while its body needs ExcludeOutsideImage
// further down.
void LoadInputFile(ConfigReader& reader, const std::string& value);

// Only the first character decides. An empty path counts as not relative, so FindMnemonicFile
// hands it back unchanged.
bool IsRelative(const std::string& path) {
  return !path.empty() && path.front() != '\\' && path.front() != '/';
}

// A relative mnemonic file that is not in the current directory is the one
// beside the program, so that a configuration runs wherever it is started.
std::string FindMnemonicFile(const ConfigReader& reader, const std::string& path) {
  // The path is joined without a separator, so programDirectory has to end in one. When neither
  // place has the file, the path comes back as configured, and the loader's message then names it
  // that way.
  if (!IsRelative(path) || common::FileExists(path)) return path;
  std::string besideProgram = reader.programDirectory + path;
  return common::FileExists(besideProgram) ? besideProgram : path;
}

// The range commands first check the area and store the name of the second value.
void PrepareArea(ConfigReader& reader, std::string_view displayName, const ConfigValues& v) {
  // The check comes first because SetName stores by address; a start outside the space has to end
  // the program before anything is written.
  CheckAddresses(reader, displayName, v.number, v.to);
  if (v.name) SetName(reader.state, v.number, *v.name, NameMode::Always);
}

void AreaCommand(ConfigReader& reader, std::string_view displayName, const ConfigValues& v,
                 const AreaKind& kind) {
  PrepareArea(reader, displayName, v);
  MarkArea(reader, displayName, kind, v.number, v.to);
}

void JumpTableCommand(ConfigReader& reader, std::string_view displayName, const ConfigValues& v,
                      EntryVariant variant) {
  PrepareArea(reader, displayName, v);
  DefineJumpTable(reader, displayName, variant, v.number, v.to);
}

// The single address is checked as a range that starts and ends on it. The entry point is defined
// first and the name from the line is stored last.
void StartCommand(ConfigReader& reader, std::string_view displayName, const ConfigValues& v,
                  EntryVariant variant) {
  CheckAddresses(reader, displayName, v.number, v.number);
  DefineEntryPoint(reader.state, variant, v.number, kFromConfiguration);
  if (v.name) SetName(reader.state, v.number, *v.name, NameMode::Always);
}

std::string LowerHex(int value) { return common::LowerCase(common::HexText(value)); }

// The widest mask the space allows: every bit up to the highest bit of
// MaxAddr.
int WidestAddressMask(int maxAddr) {
  // Each step copies the set bits further down, by 1, 2, 4 and 8 places, which covers 16 bits.
  // MaxAddr $17ff becomes $1fff at the first step and stays so; $7ff is unchanged.
  int mask = maxAddr;
  for (int shift = 1; shift < 16; shift *= 2) mask |= mask >> shift;
  return mask;
}

std::string Expected(const std::string& kw, std::string_view what);

// The mask comes before InputFile, which the tables it steers are made
// for, and has no bit above MaxAddr.
void SetAddressMask(ConfigReader& reader, int mask) {
  // This rule is a line error with status 9, not a precondition of the table row. The value has
  // been read by then, so an unreadable mask after InputFile is reported as such first.
  if (reader.imageLoaded) LineError(reader, "Die Option AddressMask muss vor InputFile stehen!");
  // Measured against the MaxAddr in force at this line, which is the default if no MaxAddr came
  // before.
  const int widest = WidestAddressMask(SettingsOf(reader).maxAddr);
  // With MaxAddr $7ff a mask of $800 leaves $800 after the widest mask is taken away and is
  // refused. Negative numbers are refused too, since -1 stands for no mask in the settings.
  if (mask < 0 || (mask & ~widest) != 0) {
    LineError(reader, Expected("\"addressmask\"", "als Parameter eine Integerzahl von $0 bis $" +
                                                      LowerHex(widest)));
  }
  SettingsOf(reader).addressMask = mask;
}

// A MaxAddr after the mask must still hold its bits.
void SetMaxAddr(ConfigReader& reader, int maxAddr) {
  const int mask = SettingsOf(reader).addressMask;
  // Covers the opposite order of the two lines: mask $fff followed by MaxAddr $7ff leaves the bit
  // $800 and is refused. Without a mask (-1) there is nothing to compare.
  if (mask != -1 && (mask & ~WidestAddressMask(maxAddr)) != 0) {
    LineError(reader, "Die AddressMask $" + LowerHex(mask) + " hat ein Bit oberhalb von MaxAddr!");
  }
  SettingsOf(reader).maxAddr = maxAddr;
}

// NoWarn KIND, RANGE: the kind by its word in any letter case, the range
// inside the address space.
void AddNoWarn(ConfigReader& reader, std::string_view displayName, const ValueList& values) {
  // The message takes its words from kWarningKinds, so a new kind appears in it by itself.
  std::string words;
  for (const WarningKindRow& row : kWarningKinds) {
    // The last row is recognised by its address, so the loop has to run over references; a copy
    // would never equal it and " oder " would not appear.
    words += words.empty() ? "" : &row == &kWarningKinds.back() ? " oder " : ", ";
    words += row.word;
  }
  const std::string expected =
      Expected("\"nowarn\"", "als Parameter " + words + " und ein Integerbereich");
  // The count is settled before values[0] and values[1] are touched.
  if (values.size() != 2) LineError(reader, expected);
  const auto row = std::find_if(kWarningKinds.begin(), kWarningKinds.end(), [&](const auto& r) {
    return common::LowerCase(r.word) == common::LowerCase(values[0]);
  });
  // ReadRange gets the second value alone, so no name can follow the range. A reversed range such
  // as $10-$0 yields no range and gives the NoWarn message, not the separate text that ReadValues
  // has for it.
  const RangeResult range = ReadRange({values[1]});
  if (row == kWarningKinds.end() || !range.range) LineError(reader, expected);
  CheckAddresses(reader, displayName, range.range->from, range.range->to);
  // Entries add up: several NoWarn lines may name the same kind or overlapping ranges.
  SettingsOf(reader).noWarn.push_back({row->kind, range.range->from, range.range->to});
}

using R = ConfigReader&;
using N = std::string_view;
using V = const ConfigValues&;

// The size is written out, so it has to change with the rows. One row too many does not compile,
// but one too few leaves an empty row with a null action at the end. The order matters only to the
// search in FindKeyword, which takes the first match. The lambdas capture nothing, which lets them
// convert to Action.
constexpr std::array<KeywordRow, 36> kKeywords{{
    {"breakpoint", "", "Breakpoint", ValueKind::Integer, Precondition::None, kWholeMessage,
     [](R r, N, V v) {
       // The number is stored whatever its sign; only one above 0 asks for the debug listing. So 0
       // and $ffff, which reads as -1, name no file.
       SettingsOf(r).breakpoint = v.number;
       if (v.number > 0) NameDebugListing(r);
     }},
    {"org", "", "Org", ValueKind::Integer, Precondition::NoImageYet, kOrgTooLate,
     [](R r, N, V v) { SettingsOf(r).org = v.number; }},
    {"maxaddr", "", "MaxAddr", ValueKind::SpaceTop, Precondition::NoImageYet, kMaxAddrTooLate,
     [](R r, N, V v) { SetMaxAddr(r, v.number); }},
    {"addressmask", "", "AddressMask", ValueKind::Integer, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SetAddressMask(r, v.number); }},
    {"listing", "", "Listing", ValueKind::ListingWord, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).listing = v.listing; }},
    {"readwrite", "", "ReadWrite", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).readWrite = v.flag; }},
    {"species", "", "Species", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).species = v.flag; }},
    {"marklabels", "marklabel", "MarkLabels", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).markLabels = v.flag; }},
    {"rangeabort", "", "RangeAbort", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).rangeAbort = v.flag; }},
    {"debug", "", "Debug", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) {
       SettingsOf(r).debug = v.flag;
       // A later line may still switch debugging off; ReadConfiguration then drops the listing
       // again.
       if (v.flag.IsOn()) NameDebugListing(r);
     }},
    {"inputfile", "dumpfile", "InputFile", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N, V v) { LoadInputFile(r, v.text); }},
    {"mnemonicfile", "", "MnemonicFile", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N, V v) {
       // The table is loaded at once, at this line, so a missing file ends the program before
       // later lines are read. The path is resolved first and only then looked for in the two
       // directories.
       SettingsOf(r).mnemonicFile = FindMnemonicFile(r, common::ResolvePath(v.text, r.programDirectory));
       common::LoadOpcodeTable(r.state.console, r.state.opcodes, SettingsOf(r).mnemonicFile);
       NameInputFile(r, SettingsOf(r).mnemonicFile);
       // Keeps ReadConfiguration from loading the default table over this one.
       r.opcodesLoaded = true;
     }},
    {"outputfile", "", "OutputFile", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N n, V v) { SettingsOf(r).outputFile = NameOutputFile(r, n, v.text); }},
    {"callgraph", "", "CallGraph", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N n, V v) { SettingsOf(r).callGraph = NameOutputFile(r, n, v.text); }},
    {"htmloutput", "", "HtmlOutput", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N n, V v) { SettingsOf(r).htmlOutput = NameOutputFile(r, n, v.text); }},
    {"interrupttable", "", "InterruptTable", ValueKind::Range, Precondition::ImageLoaded,
     kNoInputYet, [](R r, N n, V v) {
       PrepareArea(r, n, v);
       DefineInterruptTable(r, v.number, v.to);
     }},
    {"jmpaddr", "jmpadr", "JmpAddr", ValueKind::Address, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { StartCommand(r, n, v, EntryVariant::Jump); }},
    {"jsraddr", "jsradr", "JsrAddr", ValueKind::Address, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { StartCommand(r, n, v, EntryVariant::Call); }},
    {"jmptable", "", "JmpTable", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { JumpTableCommand(r, n, v, EntryVariant::TableJump); }},
    {"jsrtable", "", "JsrTable", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { JumpTableCommand(r, n, v, EntryVariant::TableCall); }},
    {"string", "", "String", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kStringArea); }},
    {"bytetable", "", "ByteTable", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kByteTableArea); }},
    {"wordtable", "", "WordTable", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kWordTableArea); }},
    {"bytes", "", "Bytes", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kBytesArea); }},
    {"words", "", "Words", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kWordsArea); }},
    {"exclude", "", "Exclude", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kExcludeArea); }},
    {"code", "", "Code", ValueKind::Range, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AreaCommand(r, n, v, kCodeArea); }},
    {"name", "", "Name", ValueKind::AddressAndName, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) {
       // As in PrepareArea, the address is checked before SetName stores by it.
       CheckAddresses(r, n, v.number, v.number);
       SetName(r.state, v.number, *v.name, NameMode::Always);
     }},
    {"symbols", "", "Symbols", ValueKind::Flag, Precondition::None, kWholeMessage,
     [](R r, N, V v) { SettingsOf(r).symbols = v.flag; }},
    {"label", "", "Label", ValueKind::AddressAndName, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N, V v) { DefineLabel(r, "label", v.number, *v.name); }},
    {"comment", "", "Comment", ValueKind::AddressAndName, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N, V v) { DefineComment(r, "comment", v.number, *v.name); }},
    {"symbolfile", "", "SymbolFile", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N, V v) { NameSymbolFile(r, common::ResolvePath(v.text, r.programDirectory)); }},
    {"symboloutput", "", "SymbolOutput", ValueKind::Text, Precondition::None, kWholeMessage,
     [](R r, N n, V v) { r.state.annotations.symbolOutput = NameOutputFile(r, n, v.text); }},
    {"nowarn", "", "NoWarn", ValueKind::Values, Precondition::ImageLoaded, kNoInputYet,
     [](R r, N n, V v) { AddNoWarn(r, n, v.values); }},
    {"exit", "", "Exit", ValueKind::Any, Precondition::None, kWholeMessage,
     [](R r, N, V) { r.exitSeen = true; }},
    {"switch", "", "switch", ValueKind::Any, Precondition::None, kWholeMessage, [](R, N, V) {}},
}};

// The comparison is exact, so the keyword must already be in lower case. The result points into
// the static table, or is null for an unknown keyword.
const KeywordRow* FindKeyword(const std::string& keyword) {
  for (const KeywordRow& row : kKeywords) {
    if (row.keyword == keyword || (!row.alias.empty() && row.alias == keyword)) return &row;
  }
  return nullptr;
}

// Runs before ReadValues, so a misplaced line is reported as misplaced even if its value is
// unreadable: "JmpAdr = x" without an image ends with 8, not 9.
void CheckPrecondition(ConfigReader& reader, const KeywordRow& row) {
  switch (row.precondition) {
    case Precondition::NoImageYet:
      // The text is the option that came too soon, not the one on this line. An Org after
      // InputFile thus reads "InputFile: Die Option Org muss vor InputFile stehen!".
      if (reader.imageLoaded) ConfigError(reader, "InputFile", row.preconditionCode, 0);
      break;
    case Precondition::ImageLoaded:
      if (!reader.imageLoaded) ConfigError(reader, row.displayName, row.preconditionCode, 0);
      break;
    case Precondition::None:
      break;
  }
}

std::string Expected(const std::string& kw, std::string_view what) {
  return "Beim Switch " + kw + " wird " + std::string(what) + " erwartet!";
}

// Reads the values by the kind of the keyword; a mismatch is a line error.
ConfigValues ReadValues(const ConfigReader& reader, const std::string& keyword, ValueKind kind,
                        const ValueList& values) {
  // The keyword is quoted as the line gave it and cut by LineEcho.
  const std::string kw = "\"" + LineEcho(keyword) + "\"";
  ConfigValues result;
  // LineError does not return, so the number is present when it is dereferenced; the same holds
  // for the checks in the cases below.
  auto take = [&](std::optional<int> number, std::string_view what) {
    if (!number) LineError(reader, Expected(kw, what));
    result.number = *number;
  };
  switch (kind) {
    case ValueKind::Integer:
      take(ReadInteger(values), "als Parameter eine Integerzahl");
      break;
    case ValueKind::SpaceTop: {
      std::optional<int> top = ReadInteger(values);
      // A number outside the limits is treated like an unreadable one, so $fe, -1 and x all give
      // the message that states the limits.
      if (top && (*top < kLowestMaxAddr || *top > kHighestMaxAddr)) top.reset();
      take(top, "als Parameter eine Integerzahl von $ff bis $7fff");
      break;
    }
    case ValueKind::Flag: {
      std::optional<Flag> flag = ReadFlag(values);
      if (!flag) LineError(reader, Expected(kw, "an oder aus, ja oder nein, on oder off"));
      result.flag = *flag;
      break;
    }
    case ValueKind::ListingWord: {
      std::optional<ListingKind> listing = ReadListingWord(values);
      if (!listing) LineError(reader, "Der Parameter beim Switch " + kw + " ist ung\201ltig!");
      result.listing = *listing;
      break;
    }
    case ValueKind::Text: {
      std::optional<std::string> text = ReadText(values);
      if (!text) LineError(reader, Expected(kw, "als Parameter ein String"));
      result.text = *text;
      break;
    }
    case ValueKind::Range: {
      RangeResult range = ReadRange(values);
      if (!range.range) {
        // Only a range with its ends swapped gets its own text; every other failure is reported as
        // a missing range.
        if (range.failure == RangeFailure::Reversed) {
          LineError(reader, "Der Integerbereich beim Switch " + kw + " ist ung\201ltig!");
        }
        LineError(reader, Expected(kw, "als Parameter ein Integerbereich"));
      }
      result.number = range.range->from;
      result.to = range.range->to;
      result.name = range.range->name;
      break;
    }
    case ValueKind::Address:
    case ValueKind::AddressAndName: {
      // Both kinds fill the same two fields; they differ in the reader called and in whether the
      // message demands a string.
      bool named = kind == ValueKind::AddressAndName;
      std::optional<AddressValue> address =
          named ? ReadAddressAndName(values) : ReadAddress(values);
      if (!address) {
        LineError(reader, Expected(kw, named ? "als Parameter eine Integerzahl und ein String"
                                             : "als Parameter eine Integerzahl"));
      }
      result.number = address->address;
      result.name = address->name;
      break;
    }
    case ValueKind::Values:
      result.values = values;
      break;
    case ValueKind::Any:
      break;
  }
  return result;
}

// Takes one line through split, lookup, precondition, values and action, in that order. Each check
// ends the program on failure, so an action runs only for a known keyword in a permitted place
// with readable values.
void ReadLine(ConfigReader& reader, std::string_view text) {
  ConfigLine line = SplitConfigLine(text);
  if (line.keyword.empty()) {
    // Empty lines and pure comments have neither keyword nor values and pass; values alone, as in
    // "= 5", are an error.
    if (!line.values.empty()) LineError(reader, "Parameter ohne Switch!?");
    return;
  }
  const KeywordRow* row = FindKeyword(line.keyword);
  if (row == nullptr) LineError(reader, "Unbekannter Switch \"" + LineEcho(line.keyword) + "\".");
  CheckPrecondition(reader, *row);
  ConfigValues values = ReadValues(reader, line.keyword, row->kind, line.values);
  row->action(reader, row->displayName, values);
}

// The addresses outside the loaded range, and those in it that no record
// gives, are excluded from the analysis.
void ExcludeOutsideImage(ConfigReader& reader) {
  // With Org $100 and a file of 256 bytes the end is $200, so 0 to $ff and $200 to MaxAddr are
  // excluded. An image at 0 gives 0 to -1, and one that reaches MaxAddr gives a start above the
  // end; MarkArea has to take such ranges as empty.
  const common::MemoryImage& image = reader.state.image;
  const int maxAddr = reader.state.settings.maxAddr;
  long end = static_cast<long>(image.start) + static_cast<long>(image.fileLength);
  MarkArea(reader, "Exclude", kExcludeArea, 0, std::min(image.start - 1, maxAddr));
  // An image that ends below address 0 would give a negative start; the clamp then excludes the
  // whole space.
  MarkArea(reader, "Exclude", kExcludeArea, static_cast<int>(std::max(end, 0L)), maxAddr);
  for (const common::AddressRange& gap : image.gaps) {
    MarkArea(reader, "Exclude", kExcludeArea, gap.first, gap.last);
  }
}

// The order counts: the tables are sized by MaxAddr first, then the image is loaded, and its
// start, length and gaps decide what is excluded. A second InputFile line goes through the same
// steps and so replaces the marks made for the first image.
void LoadInputFile(ConfigReader& reader, const std::string& value) {
  MirvaState& state = reader.state;
  Settings& settings = state.settings;
  settings.inputFile = value;
  CreateTables(state, settings.maxAddr);
  // Labels and comments go with the address commands of an earlier image.
  state.annotations.labels.clear();
  state.annotations.comments.clear();
  settings.inputFile = common::ResolvePath(settings.inputFile, reader.programDirectory);
  common::LoadBinaryMirva(state.console, state.image, settings.inputFile, settings.org,
                          settings.maxAddr);
  ExcludeOutsideImage(reader);
  NameInputFile(reader, settings.inputFile);
  // Set last, once tables and image exist. From here on Org, MaxAddr and AddressMask are refused
  // and the address commands are accepted.
  reader.imageLoaded = true;
}

void SetDefaults(ConfigReader& reader) {
  Settings& settings = SettingsOf(reader);
  // Replaces the settings as a whole, so nothing set by an earlier reading remains.
  settings = Settings{};
  settings.mnemonicFile = reader.programDirectory + "MIRVA.MNE";
  settings.outputFile = reader.programDirectory + "MIRVA.OUT";
}

// The debug screen needs 80 x 50 characters: a terminal of at least 50 rows
// and 80 columns.
void CheckDebugScreen(MirvaState& state) {
  const bool fits = state.console.Rows() >= kDebugScreenRows &&
                    state.console.Columns() >= kDebugScreenColumns;
  // Looks at the final settings, so a debug line that a later line takes back does not demand the
  // larger screen.
  if (!DebugScreenWanted(state.settings) || fits) return;
  common::Console& console = state.console;
  console.LineEnd();
  console.WriteLine("Der Debuggingmodus benoetigt den 80 x 50 Zeichenmodus! Bitte starten Sie");
  console.WriteLine("dieses Programm neu, nachdem Sie unter DOS oder in der DOS-Box (unter");
  console.WriteLine("Windows 95/98/NT) den Befehl \"mode con lines=50\" eingegeben haben.");
  throw common::ProgramEnd{common::kExitLineError};
}

}  // namespace

// Works in three stages: defaults, then the lines one by one, then whatever depends on all the
// lines together. Each error on the way leaves by ProgramEnd, so a normal return means that image
// and opcode table are loaded and the files have been checked.
void ReadConfiguration(MirvaState& state, const std::string& configPath,
                       const std::string& programFileName, DebugSession* debug) {
  ConfigReader reader(state, configPath, debug);
  SetDefaults(reader);
  // Uses the same display name that the OutputFile row passes when a line names another file.
  NameDefaultOutputFile(reader, "OutputFile", state.settings.outputFile);
  // The text is converted as a whole before any line is read, because the choice between UTF-8 and
  // code page 437 holds for the whole file.
  const std::vector<std::string> lines =
      ConfigTextAsCp437(OpenConfigFile(state.console, configPath, programFileName));
  NameInputFile(reader, common::UpperCase(configPath));
  for (const std::string& text : lines) {
    // Counted before the line is read, so errors name lines from 1. After the loop it stays on the
    // last line read, which is the one the missing InputFile is reported for.
    ++reader.line;
    ReadLine(reader, text);
    if (reader.exitSeen) break;
  }

  if (!reader.imageLoaded) {
    ConfigError(reader, "Die Option InputFile muss vorhanden sein!", kWholeMessage, 0);
  }
  if (!reader.opcodesLoaded) {
    // Only now is it certain that no line has loaded another table.
    common::LoadOpcodeTable(state.console, state.opcodes, state.settings.mnemonicFile);
    NameInputFile(reader, state.settings.mnemonicFile);
  }
  // Waits for the last line, since symbol, label and comment lines may stand anywhere after the
  // lines they require.
  BuildSymbolTable(reader);
  // The rewrite changes the loaded opcode table, so it follows both ways of loading it, and
  // Listing may stand before or after MnemonicFile. Setting markLabels here overrides even an
  // explicit MarkLabels off.
  if (state.settings.listing == ListingKind::Asm) {
    common::ApplyAsmRewrite(state.opcodes);
    state.settings.markLabels = Flag::On();
  }
  // Has to come before CheckRunFiles, so that a listing named by a debug line but no longer wanted
  // is not among the files checked.
  if (!DebugScreenWanted(state.settings)) ForgetDebugListing(reader);
  CheckRunFiles(reader);
  CheckDebugScreen(state);
}

}  // namespace mirva
