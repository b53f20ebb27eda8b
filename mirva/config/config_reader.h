// Where the configuration reader stands while it works through the file: the
// state it fills, the path it reads and the line it is at.
#pragma once

#include "mirva/analysis/debug_hooks.h"
#include "mirva/analysis/mirva_state.h"

#include <string>
#include <string_view>
#include <utility>

namespace mirva {

struct ConfigReader {
  ConfigReader(MirvaState& s, std::string configPath, DebugHooks* d)
      : state(s), path(std::move(configPath)), debug(d) {}

  MirvaState& state;
  std::string path;  // as given to ReadConfiguration, shown in line errors
  int line = 0;      // physical line being processed, from 1
  bool imageLoaded = false;
  bool opcodesLoaded = false;
  bool exitSeen = false;  // an Exit line ends the reading
  DebugHooks* debug;      // offers the status dump after a definition error; may be null
};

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

// A keyword or value that cannot be read: reports the line and ends with 9.
[[noreturn]] void LineError(const ConfigReader& reader, std::string_view message);

// A definition that contradicts the rules or earlier lines; ends with code + 1.
[[noreturn]] void ConfigError(const ConfigReader& reader, std::string_view text,
                              DefinitionError code, int address);

}  // namespace mirva
