// Key decoding: a control sequence is framed by its grammar (CSI or SS3,
// parameters, final byte), its modifier parameter is taken off, and what
// remains is looked up in the table of key sequences.
#include "common/console/key_decoder.h"

#include "common/host/cp437.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace common {
namespace {

constexpr char kEsc = '\x1b';
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

struct SequenceRow {
  std::string_view sequence;  // without modifier parameter
  std::uint8_t scan;
  bool shift = false;  // the sequence itself means SHIFT (or CTRL) held
  bool ctrl = false;
};

// Special keys by their unmodified sequences. xterm adds ";m" (CSI) or "m"
// (SS3) for the modifiers, rxvt marks them with "$" (SHIFT) and "^" (CTRL).
constexpr std::uint8_t kF2 = kScanF1 + 1, kF3 = kScanF1 + 2, kF4 = kScanF1 + 3, kF5 = kScanF1 + 4,
                       kF6 = kScanF1 + 5, kF7 = kScanF1 + 6, kF8 = kScanF1 + 7, kF9 = kScanF1 + 8,
                       kF10 = kScanF1 + 9;
constexpr std::array<SequenceRow, 50> kSequences = {{
    {"\x1b[A", kScanUp},       {"\x1b[B", kScanDown},     {"\x1b[C", kScanRight},
    {"\x1b[D", kScanLeft},     {"\x1b[H", kScanHome},     {"\x1b[F", kScanEnd},
    {"\x1bOA", kScanUp},       {"\x1bOB", kScanDown},     {"\x1bOC", kScanRight},
    {"\x1bOD", kScanLeft},     {"\x1bOH", kScanHome},     {"\x1bOF", kScanEnd},
    {"\x1bOP", kScanF1},       {"\x1bOQ", kF2},           {"\x1bOR", kF3},
    {"\x1bOS", kF4},           {"\x1b[P", kScanF1},       {"\x1b[Q", kF2},
    {"\x1b[R", kF3},           {"\x1b[S", kF4},           {"\x1b[1~", kScanHome},
    {"\x1b[2~", kScanInsert},  {"\x1b[3~", kScanDelete},  {"\x1b[4~", kScanEnd},
    {"\x1b[5~", kScanPageUp},  {"\x1b[6~", kScanPageDown}, {"\x1b[7~", kScanHome},
    {"\x1b[8~", kScanEnd},     {"\x1b[11~", kScanF1},     {"\x1b[12~", kF2},
    {"\x1b[13~", kF3},         {"\x1b[14~", kF4},         {"\x1b[15~", kF5},
    {"\x1b[17~", kF6},         {"\x1b[18~", kF7},         {"\x1b[19~", kF8},
    {"\x1b[20~", kF9},         {"\x1b[21~", kF10},        {"\x1b[23~", kScanF11},
    {"\x1b[24~", kScanF12},    {"\x1b[Z", kScanShiftTab, true},
    {"\x1b[[A", kScanF1},      {"\x1b[[B", kF2},          {"\x1b[[C", kF3},  // Linux console
    {"\x1b[[D", kF4},          {"\x1b[[E", kF5},
    {"\x1b[a", kScanUp, true}, {"\x1b[b", kScanDown, true},  // rxvt
    {"\x1b[c", kScanRight, true}, {"\x1b[d", kScanLeft, true},
}};

bool IsParameterByte(char ch) { return ch >= 0x30 && ch <= 0x3F; }
bool IsFinalByte(char ch) { return ch >= 0x40 && ch <= 0x7E; }

bool IsIntermediateByte(char ch) { return ch >= 0x20 && ch <= 0x2F; }

constexpr std::size_t kIncomplete = 0;
constexpr std::size_t kMalformed = static_cast<std::size_t>(-1);
constexpr std::size_t kLongestSequence = 32;

// Length of the control sequence at the start of `bytes` (ESC [ or ESC O
// already checked); kIncomplete or kMalformed when there is none (yet).
std::size_t SequenceLength(std::string_view bytes) {
  std::size_t i = 2;
  if (bytes[1] == '[' && i < bytes.size() && bytes[i] == '[') ++i;  // Linux console: ESC [ [ A
  while (i < bytes.size() && IsParameterByte(bytes[i])) ++i;
  if (bytes[1] == '[') {
    while (i < bytes.size() && IsIntermediateByte(bytes[i]) && bytes[i] != '$') ++i;
  }
  if (i >= bytes.size()) return bytes.size() >= kLongestSequence ? kMalformed : kIncomplete;
  if (IsFinalByte(bytes[i]) || (bytes[1] == '[' && bytes[i] == '$')) return i + 1;
  return kMalformed;
}

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    int value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

void ApplyModifier(Key& key, int modifier) {
  if (modifier < 2) return;
  const int bits = modifier - 1;
  key.shift = key.shift || (bits & 1) != 0;
  key.ctrl = key.ctrl || (bits & 4) != 0;
}

// A character with modifiers, as xterm's "CSI 27 ; m ; code ~" and the
// "CSI code ; m u" form report it.
DecodedKey ModifiedCharacter(int code, int modifier, std::size_t length) {
  DecodedKey result{DecodedKey::Status::Ignored, {}, length};
  const auto byte = Cp437FromCodePoint(static_cast<char32_t>(code));
  if (!byte || *byte == 0) return result;
  Key key = CharKey(static_cast<std::uint8_t>(*byte));
  ApplyModifier(key, modifier);
  if (key.ch == kKeyTab && key.shift) key = SpecialKey(kScanShiftTab, true, key.ctrl);
  return {DecodedKey::Status::Key, key, length};
}

DecodedKey DecodeSequence(std::string_view sequence) {
  const DecodedKey ignored{DecodedKey::Status::Ignored, {}, sequence.size()};
  const char final = sequence.back();
  const std::string_view body = sequence.substr(2, sequence.size() - 3);
  const bool csi = sequence[1] == '[';
  if (csi && !body.empty() && body.front() == '[') {  // ESC [ [ A
    for (const SequenceRow& row : kSequences) {
      if (row.sequence == sequence) return {DecodedKey::Status::Key, SpecialKey(row.scan), sequence.size()};
    }
    return ignored;
  }
  for (char ch : body) {
    if (!IsParameterByte(ch) || ch == '<' || ch == '=' || ch == '>' || ch == '?') return ignored;
  }
  std::vector<int> parameters = Parameters(body);
  if (csi && final == '~' && parameters.size() == 3 && parameters[0] == 27) {
    return ModifiedCharacter(parameters[2], parameters[1], sequence.size());
  }
  if (csi && final == 'u' && !body.empty()) {
    return ModifiedCharacter(parameters[0], parameters.size() > 1 ? parameters[1] : 1, sequence.size());
  }

  // The canonical form: "ESC [ n ~" keeps its number, a letter final keeps
  // none; xterm's modifier is the second parameter (SS3: the only one).
  int modifier = 1;
  std::string canonical{kEsc, sequence[1]};
  const bool numbered = final == '~' || final == '$' || final == '^' || final == '@';
  if (numbered) {
    canonical += std::to_string(parameters[0]) + '~';
    if (parameters.size() > 1) modifier = parameters[1];
  } else {
    // Keys with a letter final have 1 before their modifier; anything else
    // there (a late cursor position report "ESC [ row ; column R") is no key.
    if (csi && parameters.size() > 1 && parameters[0] != 1) return ignored;
    canonical += final;
    if (csi && parameters.size() > 1) modifier = parameters[1];
    if (!csi && !body.empty()) modifier = parameters[0];
  }
  for (const SequenceRow& row : kSequences) {
    if (row.sequence != canonical) continue;
    Key key = SpecialKey(row.scan, row.shift, row.ctrl);
    ApplyModifier(key, modifier);
    if (final == '$' || final == '@') key.shift = true;
    if (final == '^' || final == '@') key.ctrl = true;
    return {DecodedKey::Status::Key, key, sequence.size()};
  }
  return ignored;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

DecodedKey DecodeUtf8Key(std::string_view bytes, bool complete) {
  const std::size_t length = Utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return {DecodedKey::Status::Ignored, {}, 1};
  if (bytes.size() < length) {
    if (complete) return {DecodedKey::Status::Ignored, {}, bytes.size()};
    return {};
  }
  const std::string cp437 = Utf8ToCp437(bytes.substr(0, length));
  if (cp437.size() != 1 || cp437[0] == 0) return {DecodedKey::Status::Ignored, {}, length};
  return {DecodedKey::Status::Key, CharKey(static_cast<std::uint8_t>(cp437[0])), length};
}

// ESC and the key after it as one Alt key: a printable character (also one
// that came as UTF-8) or RETURN; anything else leaves the ESC alone.
DecodedKey DecodeAltKey(std::string_view bytes, bool complete) {
  const DecodedKey escape{DecodedKey::Status::Key, CharKey(kKeyEscape), 1};
  const auto next = static_cast<unsigned char>(bytes[1]);
  if ((next >= kFirstPrintable && next <= kLastPrintable) || next == kKeyReturn) {
    return {DecodedKey::Status::Key, AltKey(next), 2};
  }
  if (next < 0x80) return escape;
  const DecodedKey character = DecodeUtf8Key(bytes.substr(1), complete);
  if (character.status == DecodedKey::Status::NeedMore) return character;
  if (character.status == DecodedKey::Status::Ignored) return escape;
  return {DecodedKey::Status::Key, AltKey(character.key.ch), character.length + 1};
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, bool complete, EscapePrefix prefix) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  const DecodedKey escape{DecodedKey::Status::Key, CharKey(kKeyEscape), 1};
  if (byte == kKeyEscape) {
    if (bytes.size() == 1) return complete ? escape : DecodedKey{};
    const bool altKeys = prefix == EscapePrefix::Alt;
    if (bytes[1] != '[' && bytes[1] != 'O') return altKeys ? DecodeAltKey(bytes, complete) : escape;
    const std::size_t length = SequenceLength(bytes);
    if (length == kMalformed) return escape;
    if (length == kIncomplete) {
      if (!complete) return {};
      return altKeys && bytes.size() == 2 ? DecodeAltKey(bytes, complete) : escape;
    }
    return DecodeSequence(bytes.substr(0, length));
  }
  if (byte == 127) return {DecodedKey::Status::Key, CharKey(kKeyBackspace), 1};
  if (byte == kKeyBackspace) {
    return {DecodedKey::Status::Key, Key{kKeyCtrlBackspace, 0, false, true, 0}, 1};
  }
  if (byte == 0) return {DecodedKey::Status::Ignored, {}, 1};
  if (byte < 0x80) return {DecodedKey::Status::Key, CharKey(byte), 1};
  return DecodeUtf8Key(bytes, complete);
}

}  // namespace common
