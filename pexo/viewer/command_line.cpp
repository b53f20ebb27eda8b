// Reading the command line and the usage text.
#include "pexo/viewer/command_line.h"

#include "common/host/cp437.h"
#include "common/host/program_end.h"
#include "common/host/text.h"
#include "pexo/viewer/numbers.h"

#include <array>

namespace pexo {
namespace {

// Joins the process arguments into one CP437 command tail and takes that tail apart again into
// file names and addresses. PexoCommandTail adds double quotes where an argument holds blanks, and
// NextWord removes them while it eats the line from the front. EvaluateCommandLine owns the order
// of the words and leaves by throwing ProgramEnd when it has shown the version or the usage text.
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

// What --help shows after the usage text: the options, commands and keys
// beyond it.
constexpr std::array<std::string_view, 18> kFurtherHelp = {
    "PEXO --symbols DATEI BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]] liest eine",
    "Symboldatei (eine Zeile IDENT = $hhhh je Symbol, wie MIRVA sie mit SymbolOutput",
    "schreibt): Operanden stehen mit ihren Namen da, eine Zeile mit Marke zeigt",
    "NAME: in der Kommentarspalte, und u NAME und d NAME nehmen einen Namen an",
    "Stelle einer Adresse. Eine fehlerhafte Zeile beendet PEXO mit Exitcode 1.",
    "",
    "Hexadezimalzahlen auch mit $ oder 0x: PEXO ROM.BIN 0x1800, u $1a29, u 0x1a29.",
    "",
    "s a6 1f, s \"TEXT\"   Bytes oder Text ab der Dumpadresse + 1 suchen, am Ende",
    "                    von $7FFF weiter bei $0000; s allein sucht weiter",
    "F8                  dem Operanden der ersten Zeile folgen, b kehrt zurueck",
    "F1 in der Hilfe     die zweite Hilfeseite",
    "ALT+Taste           unbelegte Tastenkombination; ESC allein beendet PEXO",
    "CTRL+C              beendet PEXO wie q, mit dem Exitcode des Signals",
    "",
    "Ein Terminal unter 80 x 25 Zeichen zeigt nur einen Hinweis, bis es wieder",
    "gross genug ist.",
    "",
};

// The comparison is exact and case counts, so -H is not a request for help but the name of a
// binary.
bool AsksForUsage(std::string_view tail) {
  return tail.empty() || tail == "?" || tail == "/?" || tail == "-?" || tail == "-h" ||
         tail == "--help";
}

[[noreturn]] void ShowUsage(common::Console& console, bool further) {
  for (std::string_view line : kUsageText) console.WriteLine(line);
  if (further) {
    for (std::string_view line : kFurtherHelp) console.WriteLine(line);
  }
  throw common::ProgramEnd{common::kExitNormal};
}

}  // namespace

std::string PexoCommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    std::string argument = common::Utf8ToCp437(argv[i]);
    // NextWord knows no escape for a quote, so an argument that already holds one is passed on as
    // it is: say "hi" now later splits into say, hi and now.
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
  // An unquoted word also ends at a double quote, and the erase below removes that quote with it:
  // abc"def" x gives abc and leaves def" x.
  const std::size_t end = line.find_first_of(quoted ? "\"" : " \"", wordStart);
  // Without a closing delimiter the word takes the rest, so an opening quote that is never closed
  // is no error.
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
  // Comes after the version check, so that the version is a single line while the usage text
  // starts behind an empty one.
  console.LineEnd();
  if (AsksForUsage(line)) ShowUsage(console, line == "--help");

  CommandLineWords words;
  std::string word;
  // The result needs no check: an empty line has already ended in ShowUsage.
  NextWord(line, word);
  if (word == "--symbols") {
    if (!NextWord(line, word)) ShowUsage(console, true);
    words.symbolFile = common::UpperCase(word);
    if (!NextWord(line, word)) ShowUsage(console, true);
  }
  words.binaryName = common::UpperCase(word);
  // A missing word leaves its optional empty, which keeps "not given" apart from a given 0. Words
  // behind START are ignored.
  if (NextWord(line, word)) words.org = ReadCommandLineNumber(word);
  if (NextWord(line, word)) words.start = ReadCommandLineNumber(word);
  return words;
}

}  // namespace pexo
