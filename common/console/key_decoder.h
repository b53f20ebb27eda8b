// Turns the bytes a terminal sends into keys: characters, CP437 letters
// from UTF-8, and the xterm-style sequences of the special keys.
#pragma once

#include "common/console/keys.h"

#include <cstddef>
#include <string_view>

namespace common {

struct DecodedKey {
  enum class Status {
    Key,       // `key` was decoded from the first `length` bytes
    Ignored,   // the first `length` bytes are no key this program knows
    NeedMore,  // the bytes start a sequence that is not complete yet
  };
  Status status = Status::NeedMore;
  Key key;
  std::size_t length = 0;
};

// What ESC followed by a printable character or RETURN is: ESC and then that
// key (from a pipe, where a script writes ESC and its next answer), or one
// Alt key (from a terminal, which sends ALT+key so).
enum class EscapePrefix { Escape, Alt };

// Decodes the first key in `bytes` (not empty). With `complete` set no more
// bytes will follow soon, so an unfinished sequence is taken as far as it
// goes: a lone ESC is ESC, and with Alt keys ESC [ or ESC O alone is ALT+[
// or ALT+O.
DecodedKey DecodeKey(std::string_view bytes, bool complete,
                     EscapePrefix prefix = EscapePrefix::Escape);

}  // namespace common
