// A whole MIRVA run, steps 1 to 5, on an image and a valid configuration
// made from the input: the address space and the origin, the image as raw
// bytes, S-records or Intel HEX (with a gap), the settings, and a list of
// address commands whose areas do not overlap, written in the many forms the
// configuration language allows, now and then an address mask, the side
// files (call graph, page), the symbols (labels, comments, a symbol file
// that may not read) and NoWarn ranges. The listing goes to a file of the work directory.
#include "common/console/console.h"
#include "common/console/keys.h"
#include "common/host/program_end.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/mirva_run.h"
#include "fuzz/record_writer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<int, 6> kSpaceTops{0xFF, 0x1FF, 0x3FF, 0x7FF, 0x1FFF, 0x7FFF};

enum class Command {
  JmpAddr, JsrAddr, Name, Exclude, Code, String, Bytes, Words, ByteTable, WordTable,
  JmpTable, JsrTable, InterruptTable, Setting,
};

struct AreaCommand {
  Command command;
  const char* keyword;
  bool even;  // words: an even number of bytes
};

constexpr std::array<AreaCommand, 10> kAreaCommands{{
    {Command::Exclude, "Exclude", false},
    {Command::Code, "Code", false},
    {Command::String, "String", false},
    {Command::Bytes, "Bytes", false},
    {Command::Words, "Words", true},
    {Command::ByteTable, "ByteTable", false},
    {Command::WordTable, "WordTable", true},
    {Command::JmpTable, "JmpTable", true},
    {Command::JsrTable, "JsrTable", true},
    {Command::InterruptTable, "InterruptTable", true},
}};

class ConfigWriter {
 public:
  ConfigWriter(FuzzedDataProvider& in, int maxAddr)
      : in_(in), maxAddr_(maxAddr), defined_(static_cast<std::size_t>(maxAddr) + 1, false) {}

  // A keyword as written, its values, and maybe a comment.
  void Line(std::string keyword, const std::vector<std::string>& values) {
    switch (in_.ConsumeIntegralInRange(0, 2)) {
      case 0: break;
      case 1: for (char& ch : keyword) ch = static_cast<char>(std::tolower(ch)); break;
      case 2: for (char& ch : keyword) ch = static_cast<char>(std::toupper(ch)); break;
    }
    std::string line = std::string(in_.ConsumeIntegralInRange(0, 2), ' ') + keyword +
                       in_.PickValueInArray({" = ", "=", " ", "   =  ", " == "});
    for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? ", " : "") + values[i];
    if (in_.ConsumeIntegralInRange(0, 7) == 0) line += in_.PickValueInArray({" ; note", " ' note"});
    text_ += line + "\r\n";
  }

  std::string Number(int value) {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
      case 0: return std::to_string(value);
      case 1: return "$" + Digits(value, 16);
      case 2: return "$0" + Digits(value, 16);
      case 3: return "&h" + Digits(value, 16);
      case 4: return "%" + Digits(value, 2);
      default: return "&B" + Digits(value, 2);
    }
  }

  std::string Switch(bool on) {
    return on ? in_.PickValueInArray({"on", "ja", "yes", "an", "1", "ON", "Ja"})
              : in_.PickValueInArray({"off", "nein", "no", "aus", "0", "OFF", "Nein"});
  }

  // A name, in quotes or not, with the separators the listing knows.
  std::string Name() {
    std::string name;
    for (char ch : in_.ConsumeRandomLengthString(48)) {
      if (ch != '"' && ch != '\r' && ch != '\n' && ch != '\0') name += ch;
    }
    if (name.empty()) name = "n";
    return "\"" + name + "\"";
  }

  // A setting that may stand anywhere.
  void Setting() {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
      case 5: Line("Symbols", {Switch(in_.ConsumeIntegralInRange(0, 3) != 0)}); break;
      case 0: Line("Listing", {in_.PickValueInArray({"normal", "asm", "ASM", "Normal"})}); break;
      case 1: Line("ReadWrite", {Switch(in_.ConsumeBool())}); break;
      case 2: Line("Species", {Switch(in_.ConsumeBool())}); break;
      case 3: Line("RangeAbort", {Switch(in_.ConsumeBool())}); break;
      default: Line("MarkLabels", {Switch(in_.ConsumeBool())}); break;
    }
  }

  // A warning kind left out of the error list over a range of the space.
  void NoWarn() {
    int from = Address();
    int to = Address();
    if (from > to) std::swap(from, to);
    Line("NoWarn", {in_.PickValueInArray({"Illegal", "CodeInData", "Overlap", "Exclude", "IndexedFlow",
                                          "IndexedData", "OutsideSpace", "indexeddata", "ILLEGAL"}),
                    Number(from) + "-" + Number(to)});
  }

  void StartAddress(const char* keyword) {
    std::vector<std::string> values{Number(Address())};
    if (in_.ConsumeBool()) values.push_back(Name());
    Line(keyword, values);
  }

  // An area that overlaps none defined before; nothing when there is none.
  void Area(const AreaCommand& area) {
    const int from = Address();
    // Now and then a long area: a table of a few hundred entries fills the
    // address stack.
    int length = in_.ConsumeIntegralInRange(0, 7) == 0 ? in_.ConsumeIntegralInRange(1, 1024)
                                                      : in_.ConsumeIntegralInRange(1, 48);
    if (area.even) length += length % 2;
    const int to = from + length - 1;
    if (to > maxAddr_) return;
    for (int address = from; address <= to; ++address) {
      if (defined_[static_cast<std::size_t>(address)]) return;
    }
    for (int address = from; address <= to; ++address) defined_[static_cast<std::size_t>(address)] = true;
    std::vector<std::string> values{Number(from) + in_.PickValueInArray({"-", " - ", "- "}) + Number(to)};
    if (in_.ConsumeBool()) values.push_back(Name());
    Line(area.keyword, values);
  }

  int Address() { return in_.ConsumeIntegralInRange(0, maxAddr_); }
  const std::string& Text() const { return text_; }

 private:
  static std::string Digits(int value, int base) {
    std::string digits;
    do {
      digits.insert(digits.begin(), "0123456789abcdef"[value % base]);
      value /= base;
    } while (value != 0);
    return digits;
  }

  FuzzedDataProvider& in_;
  int maxAddr_;
  std::vector<bool> defined_;
  std::string text_;
};

// The image file; its name for the configuration.
std::string WriteImage(FuzzedDataProvider& in, int maxAddr, int org) {
  const std::size_t room = static_cast<std::size_t>(maxAddr + 1 - org);
  const std::string image = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, room));
  const int kind = in.ConsumeIntegralInRange(0, 2);
  if (kind == 0) {
    fuzz::WriteFile("IMAGE.BIN", image);
    return "IMAGE.BIN";
  }
  const unsigned gapFirst = static_cast<unsigned>(org + in.ConsumeIntegralInRange<int>(0, static_cast<int>(room)));
  const unsigned gapLast = gapFirst + in.ConsumeIntegralInRange(0u, 40u);
  const fuzz::RecordKind format = kind == 1 ? fuzz::RecordKind::SRecords : fuzz::RecordKind::IntelHex;
  fuzz::WriteFile("IMAGE.REC", fuzz::RecordText(format, image, static_cast<unsigned>(org), gapFirst, gapLast));
  return "IMAGE.REC";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterWorkDirectory();
  FuzzedDataProvider in(data, size);
  const int maxAddr = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegralInRange(0xFF, 0x7FFF)
                                                           : in.PickValueInArray(kSpaceTops);
  const int org = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange(0, maxAddr);
  const bool debug = in.ConsumeIntegralInRange(0, 15) == 0;

  ConfigWriter config(in, maxAddr);
  config.Line("MaxAddr", {config.Number(maxAddr)});
  // A mask of the bits of MaxAddr, as for a chip that decodes only those.
  if (in.ConsumeIntegralInRange(0, 3) == 0) {
    config.Line("AddressMask", {config.Number(in.ConsumeIntegralInRange(0, maxAddr) & maxAddr)});
  }
  config.Line("Org", {config.Number(org)});
  config.Line("InputFile", {WriteImage(in, maxAddr, org)});
  config.Line("OutputFile", {"RUN.OUT"});
  if (in.ConsumeIntegralInRange(0, 3) == 0) config.Line("CallGraph", {"RUN.DOT"});
  if (in.ConsumeIntegralInRange(0, 3) == 0) config.Line("HtmlOutput", {"RUN.HTM"});
  if (debug) {
    config.Line("Debug", {config.Switch(true)});
    if (in.ConsumeBool()) config.Line("Breakpoint", {config.Number(config.Address())});
  }
  // Now and then a symbol file made from the input, which may not read.
  if (in.ConsumeIntegralInRange(0, 3) == 0) {
    std::string symbols;
    const int lines = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < lines; ++i) {
      symbols += in.ConsumeBool() ? "f" + std::to_string(i) + in.PickValueInArray({" = $", " EQU 0x", ": equ $"}) +
                                        std::to_string(in.ConsumeIntegralInRange(0, 0x7fff))
                                  : in.ConsumeRandomLengthString(24);
      symbols += "\r\n";
    }
    fuzz::WriteFile("RUN.SYM", symbols);
    config.Line("SymbolFile", {"RUN.SYM"});
    config.Line("SymbolOutput", {"RUN.LBL"});
  }
  const int commands = in.ConsumeIntegralInRange(0, 24);
  for (int i = 0; i < commands; ++i) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0: config.StartAddress(in.ConsumeBool() ? "JmpAddr" : "JsrAddr"); break;
      case 1: config.Line("Name", {config.Number(config.Address()), config.Name()}); break;
      case 5: config.Line("Label", {config.Number(config.Address()), "s" + std::to_string(i)}); break;
      case 6: config.Line("Comment", {config.Number(config.Address()), config.Name()}); break;
      case 7: config.NoWarn(); break;
      case 2: config.Setting(); break;
      default: config.Area(in.PickValueInArray(kAreaCommands)); break;
    }
  }
  fuzz::WriteFile("RUN.CFG", config.Text());

  auto console = common::VirtualConsole::Create(debug ? 50 : 25);
  if (debug) {
    std::vector<common::Key> keys;
    const int count = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) {
      keys.push_back(common::CharKey(in.PickValueInArray<std::uint8_t>(
          {common::kKeySpace, common::kKeyReturn, common::kKeyBackspace, common::kKeyEscape, 'j', 'n'})));
    }
    console->QueueKeys(keys);
  }
  std::error_code ignored;
  std::filesystem::remove("RUN.OUT", ignored);
  const int exitCode = fuzz::RunMirvaInProcess(*console, "RUN.CFG", fuzz::BytesOf(data, size));
  // A run that ends normally or with its analysis cut short has written its
  // listing, unless it was broken off.
  const bool listed = exitCode == common::kExitNormal || exitCode == common::kExitAnalysisCut;
  if (listed && console->Transcript().find("**BREAK**") == std::string::npos &&
      !std::filesystem::is_regular_file("RUN.OUT", ignored)) {
    fuzz::Finding("the run ended as a listed run and wrote no listing", *console);
  }
  return 0;
}
