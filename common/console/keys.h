// Keys as the programs see them: a character, or code 0 with a DOS scan code,
// together with the SHIFT and CTRL state that came with the key.
#pragma once

#include <cstdint>

namespace common {

// A special key with SHIFT or CTRL keeps the scan code of the plain key and
// sets the flag (CTRL+↑ is {0, kScanUp, false, true}, SHIFT+F5 is
// {0, kScanF1 + 4, true, false}). BACKSPACE is the character 8, CTRL+BACKSPACE
// the character 127 with `ctrl` set, SHIFT+TAB the special key kScanShiftTab
// with `shift` set. An Alt key (ESC and a printable character or RETURN, as
// a terminal sends ALT with a key) is the special key kScanAlt that carries
// the character it came with.
struct Key {
  std::uint8_t ch = 0;    // CP437 character code; 0 for a special key
  std::uint8_t scan = 0;  // DOS scan code of a special key (ch == 0)
  bool shift = false;
  bool ctrl = false;
  std::uint8_t altCharacter = 0;  // the character of an Alt key

  bool IsSpecial() const { return ch == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr std::uint8_t kKeyEscape = 27;
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyReturn = 13;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeySpace = 32;
inline constexpr std::uint8_t kKeyCtrlBackspace = 127;

// DOS scan codes of the special keys (with ch == 0).
inline constexpr std::uint8_t kScanF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr std::uint8_t kScanF11 = 0x85;
inline constexpr std::uint8_t kScanF12 = 0x86;
inline constexpr std::uint8_t kScanHome = 0x47;
inline constexpr std::uint8_t kScanUp = 0x48;
inline constexpr std::uint8_t kScanPageUp = 0x49;
inline constexpr std::uint8_t kScanLeft = 0x4B;
inline constexpr std::uint8_t kScanRight = 0x4D;
inline constexpr std::uint8_t kScanEnd = 0x4F;
inline constexpr std::uint8_t kScanDown = 0x50;
inline constexpr std::uint8_t kScanPageDown = 0x51;
inline constexpr std::uint8_t kScanInsert = 0x52;
inline constexpr std::uint8_t kScanDelete = 0x53;
inline constexpr std::uint8_t kScanShiftTab = 0x0F;
// Not a key: the terminal's size changed (delivered only when asked for).
inline constexpr std::uint8_t kScanResize = 0xFF;
// ALT with a character: a key of its own, which no program gives a meaning.
inline constexpr std::uint8_t kScanAlt = 0xFE;

inline Key CharKey(std::uint8_t ch) { return Key{ch, 0, false, false, 0}; }
inline Key SpecialKey(std::uint8_t scan, bool shift = false, bool ctrl = false) {
  return Key{0, scan, shift, ctrl, 0};
}
inline Key AltKey(std::uint8_t ch) { return Key{0, kScanAlt, false, false, ch}; }
inline bool IsAltKey(const Key& key) { return key.IsSpecial() && key.scan == kScanAlt; }

}  // namespace common
