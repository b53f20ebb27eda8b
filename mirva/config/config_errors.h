// The two error reports of the configuration reader: a line that cannot be
// read, and a definition that contradicts the rules or earlier lines.
#pragma once

#include "mirva/config/config_reader.h"

#include <string>
#include <string_view>

namespace mirva {

// The definition errors of ConfigError; the program ends with the code + 1.
enum DefinitionError : int {
  kWholeMessage = 0,       // the text is the whole message
  kDefinedAddress = 1,     // an address of the area is defined already
  kOddByteCount = 2,       // a word area with an odd number of bytes
  kMaxAddrTooLate = 3,     // MaxAddr after InputFile
  kOrgTooLate = 4,         // Org after InputFile
  kEntryOutsideSpace = 5,  // a table entry beyond MaxAddr
  kOutsideSpace = 6,       // an address outside 0..MaxAddr
  kNoInputYet = 7,         // an address command before InputFile
};

// Text of the line as a line error shows it: at most 200 characters, then
// "...", so that a line of any length gives a message of a few lines.
std::string LineEcho(std::string_view text);

// A keyword or value that cannot be read: reports the line and ends with 9.
[[noreturn]] void LineError(const ConfigReader& reader, std::string_view message);

// A definition that contradicts the rules or earlier lines; ends with code + 1.
[[noreturn]] void ConfigError(const ConfigReader& reader, std::string_view text,
                              DefinitionError code, int address);

}  // namespace mirva
