// Any bytes as a symbol file: the reader of both programs on its lines, and
// on the file through ReadSymbolFile. Every symbol read must be an
// identifier of the rule, once in the file, with a value of the 16-bit
// space, from a line before the first that cannot be read; a failure names a
// line of the file; the file gives what its lines give.
#include "common/console/console.h"
#include "common/host/files.h"
#include "common/host/program_end.h"
#include "common/instruction/symbol_file.h"
#include "fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kFileName = "FUZZ.SYM";

void CheckContents(const common::SymbolContents& contents, std::size_t lineCount) {
  std::set<std::string> idents;
  std::size_t previousLine = 0;
  for (const common::SymbolDefinition& symbol : contents.symbols) {
    if (!common::IsSymbolIdent(symbol.ident)) fuzz::Finding("a symbol that is no identifier", symbol.ident);
    if (!idents.insert(symbol.ident).second) fuzz::Finding("an identifier read twice", symbol.ident);
    if (symbol.value > common::kSymbolValueMax) fuzz::Finding("a value above $FFFF", symbol.ident);
    if (symbol.line <= previousLine || symbol.line > lineCount) {
      fuzz::Finding("a symbol from a line out of order or past the end", symbol.ident);
    }
    previousLine = symbol.line;
  }
  if (!contents.failure) return;
  if (contents.failure->line <= previousLine || contents.failure->line > lineCount) {
    fuzz::Finding("a failure at a line that is not the file's first bad one");
  }
  if (common::SymbolFailureMessage(kFileName, *contents.failure).empty()) {
    fuzz::Finding("a failure without a message");
  }
}

bool SameSymbols(const std::vector<common::SymbolDefinition>& a,
                 const std::vector<common::SymbolDefinition>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].ident != b[i].ident || a[i].value != b[i].value || a[i].line != b[i].line) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterWorkDirectory();
  fuzz::WriteFile(kFileName, fuzz::BytesOf(data, size));
  const std::optional<std::vector<std::string>> lines = common::ReadTextLines(kFileName);
  if (!lines) fuzz::Finding("the symbol file cannot be read back");
  const common::SymbolContents contents = common::ReadSymbols(*lines);
  CheckContents(contents, lines->size());

  constexpr int kExitCode = 9;
  auto console = common::VirtualConsole::Create();
  try {
    const auto symbols = common::ReadSymbolFile(*console, kFileName, kExitCode);
    if (!symbols) fuzz::Finding("the symbol file was not found", console->Transcript());
    if (contents.failure) fuzz::Finding("a bad line of the file was passed over", console->Transcript());
    if (!SameSymbols(*symbols, contents.symbols)) fuzz::Finding("the file gives other symbols than its lines");
  } catch (const common::ProgramEnd& end) {
    if (!contents.failure || end.exitCode != kExitCode) {
      fuzz::Finding("the file ended the program where its lines are good", console->Transcript());
    }
  }
  return 0;
}
