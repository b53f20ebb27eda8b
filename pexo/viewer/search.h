// The search command: bytes typed as hexadecimal pairs and texts in double
// quotes, looked for forward from behind the dump address, around the end
// of the address space.
#pragma once

#include "common/instruction/memory_image.h"
#include "pexo/viewer/pexo_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

// The bytes a search argument stands for: words of hexadecimal digits (also
// behind "$" or "0x"), each one byte of one or two digits or a run of pairs
// ("a6 1f", "a61f", "$a6 0x1f"), and
// texts in double quotes, as typed (an unclosed quote runs to the end). On
// a word that is neither, nothing, and the word goes to `bad`.
std::optional<std::vector<std::uint8_t>> ReadSearchPattern(std::string_view argument,
                                                           std::string& bad);

// The first address from `from` on where the bytes stand, going round from
// $7FFF to $0000 once (a match may run over that end too).
std::optional<int> FindBytes(const common::MemoryImage& image,
                             const std::vector<std::uint8_t>& bytes, int from);

// s [argument]: searches from the dump address + 1; the match goes to both
// windows, "gefunden bei $hhhh", else "nicht gefunden: " and the argument.
// Without an argument the last search again.
void Search(PexoState& state, std::string_view argument);

// Whether a letter typed behind this text keeps its case: it stands inside
// the double quotes of an s command.
bool InSearchText(std::string_view textBefore);

}  // namespace pexo
