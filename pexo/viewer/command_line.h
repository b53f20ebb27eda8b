// The command line of the viewer: [--symbols DATEI] BINAERDATEI
// [[ORG-ADRESSE] [START-ADRESSE]], the usage text and the version.
#pragma once

#include "common/console/console.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pexo {

struct CommandLineWords {
  std::string symbolFile;             // after --symbols, upper-cased; empty without
  std::string binaryName;             // upper-cased
  std::optional<std::int64_t> org;    // ORG-ADRESSE as read
  std::optional<std::int64_t> start;  // START-ADRESSE as read
};

// The command tail of the process: the arguments joined by blanks, in CP437.
// An argument with a blank in it is put in double quotes, so that a name the
// shell passed as one word stays one word.
std::string PexoCommandTail(int argc, char** argv);

// Splits the next word off the front of the line: up to a blank or a double
// quote, or within double quotes. False when the line holds no more words.
bool NextWord(std::string& line, std::string& word);

// The words of the command tail: [--symbols FILE] BINARY [ORG [START]].
// Shows the usage text or the version and ends the program (exit code 0)
// when the tail asks for them, is empty, or has --symbols without both a
// file and a binary; --help adds the text on the further options, commands
// and keys.
CommandLineWords EvaluateCommandLine(common::Console& console, std::string_view commandTail);

}  // namespace pexo
