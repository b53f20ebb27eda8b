// Reading the command line and the usage text.
#include "pexo/viewer/command_line.h"

#include "common/host/cp437.h"
#include "common/host/program_end.h"
#include "common/host/text.h"
#include "pexo/viewer/numbers.h"

#include <array>

namespace pexo {
namespace {

constexpr std::string_view kVersionText = "PEXO 1.0";

// CP437: \x81 ü, \x84 ä, \x9a Ü, \xe1 ß.
constexpr std::array<std::string_view, 14> kUsageText = {
    "Disassembler f\x81r MC6805 - Version 1.0",
    "Interaktive Anzeige von Code und Speicher, Linux-Portierung in C++20",
    "",
    "Aufruf: PEXO BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]]",
    "",
    "Wobei BINAERDATEI der Name einer Datei ist die den MC6805 Maschinencode",
    "enth\x84lt. ORG-ADRESSE ist die Adresse, an der das erste Byte der Datei in den",
    "Speicher geladen werden soll. START-ADRESSE gibt die Adresse an, an der die",
    "Disassemblierung beginnen soll. Die \x9a" "bergabe von ORG-ADRESSE und START-ADRESSE",
    "ist optional. Defaultm\x84\xe1ig ist ORG-ADRESSE sowie START-ADRESSE gleich $101.",
    "",
    "Zum Disassemblieren wird die Mnemonicdatei PEXO.MNE im selben Verzeichnis",
    "in dem auch PEXO.EXE steht benoetigt.",
    "",
};

bool AsksForUsage(std::string_view tail) {
  return tail.empty() || tail == "?" || tail == "/?" || tail == "-?" || tail == "-h" ||
         tail == "--help";
}

[[noreturn]] void ShowUsage(common::Console& console) {
  for (std::string_view line : kUsageText) console.WriteLine(line);
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace

std::string PexoCommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    std::string argument = common::Utf8ToCp437(argv[i]);
    const bool oneWord = argument.find(' ') == std::string::npos ||
                         argument.find('"') != std::string::npos;
    if (i > 1) tail += ' ';
    tail += oneWord ? argument : '"' + argument + '"';
  }
  return tail;
}

bool NextWord(std::string& line, std::string& word) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) {
    line.clear();
    word.clear();
    return false;
  }
  const bool quoted = line[start] == '"';
  const std::size_t wordStart = quoted ? start + 1 : start;
  const std::size_t end = line.find_first_of(quoted ? "\"" : " \"", wordStart);
  if (end == std::string::npos) {
    word = line.substr(wordStart);
    line.clear();
  } else {
    word = line.substr(wordStart, end - wordStart);
    line.erase(0, end + 1);
  }
  return true;
}

CommandLineWords EvaluateCommandLine(common::Console& console, std::string_view commandTail) {
  std::string line = common::TrimBlanks(commandTail);
  if (line == "--version") {
    console.WriteLine(kVersionText);
    throw common::ProgramEnd{common::kExitNormal};
  }
  console.LineEnd();
  if (AsksForUsage(line)) ShowUsage(console);

  CommandLineWords words;
  std::string word;
  NextWord(line, word);
  words.binaryName = common::UpperCase(word);
  if (NextWord(line, word)) words.org = ReadCommandLineNumber(word);
  if (NextWord(line, word)) words.start = ReadCommandLineNumber(word);
  return words;
}

}  // namespace pexo
