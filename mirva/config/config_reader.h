// Where the configuration reader stands while it works through the file: the
// state it fills, the path it reads and the line it is at.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "mirva/analysis/mirva_state.h"

namespace mirva {

struct ConfigReader {
  ConfigReader(MirvaState& s, std::string configPath) : state(s), path(std::move(configPath)) {}

  MirvaState& state;
  std::string path;  // as given to ReadConfiguration, shown in line errors
  int line = 0;      // physical line being processed, from 1
  bool imageLoaded = false;
  bool opcodesLoaded = false;
  bool exitSeen = false;  // an Exit line ends the reading
};

// A keyword or value that cannot be read: reports the line and ends with 9.
[[noreturn]] void LineError(const ConfigReader& reader, std::string_view message);

// A definition that contradicts the rules or earlier lines; ends with code + 1.
[[noreturn]] void ConfigError(const ConfigReader& reader, std::string_view text, int code,
                              int address);

}  // namespace mirva
