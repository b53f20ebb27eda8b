// Terminal byte sequences to keys.
#include "common/console/key_decoder.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// One row of the table below. `name` becomes the suffix of the generated test's name, so it must
// be unique and hold only letters, digits or underscores. `bytes` is built from a C literal and
// would end at a NUL byte.
struct SequenceCase {
  const char* name;
  std::string bytes;
  Key key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SequenceCase. Printing the name keeps raw escape bytes out of the test log.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

// Valid for 1 to 10 only, where the scan codes are contiguous: F(3) is 0x3B + 3 - 1 = 0x3D. F11
// and F12 lie elsewhere and need their own constants.
constexpr std::uint8_t F(int n) { return static_cast<std::uint8_t>(kScanF1 + n - 1); }
// What byte 0x08 decodes to. The codes cross over: byte 0x7F gives character 8, and byte 0x08
// gives character 127 with `ctrl` set.
const Key kCtrlBackspace{kKeyCtrlBackspace, 0, false, true};

class DecodeKeyTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(DecodeKeyTest, TheWholeSequenceIsOneKey) {
  const SequenceCase& c = GetParam();
  // With `complete` false a finished sequence must still be recognised at once, without waiting
  // for the input to fall silent.
  const DecodedKey decoded = DecodeKey(c.bytes, false);
  // Stops the case here, because `key` says nothing under another status.
  ASSERT_EQ(decoded.status, DecodedKey::Status::Key);
  EXPECT_EQ(decoded.key, c.key);
  // A shorter length would leave the tail of the sequence to be read as typed characters.
  EXPECT_EQ(decoded.length, c.bytes.size());
}

// The modifier parameter is 1 plus a bit mask, SHIFT being 1 and CTRL 4. "ESC [ 1 ; 6 C" gives 6 -
// 1 = 5, so both flags are set and the lookup uses "ESC [ C". In "ESC O 2 P" the only parameter is
// the modifier. "ESC [ 27 ; 5 ; 9 ~" carries character 9 with modifier 5, which is CTRL+TAB. The
// umlaut rows rely on the literals being UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeKeyTest,
    ::testing::Values(
        SequenceCase{"Up", "\x1b[A", SpecialKey(kScanUp)},
        SequenceCase{"UpApplicationMode", "\x1bOA", SpecialKey(kScanUp)},
        SequenceCase{"Down", "\x1b[B", SpecialKey(kScanDown)},
        SequenceCase{"Right", "\x1b[C", SpecialKey(kScanRight)},
        SequenceCase{"Left", "\x1bOD", SpecialKey(kScanLeft)},
        SequenceCase{"ShiftUp", "\x1b[1;2A", SpecialKey(kScanUp, true)},
        SequenceCase{"ShiftDown", "\x1b[1;2B", SpecialKey(kScanDown, true)},
        SequenceCase{"CtrlUp", "\x1b[1;5A", SpecialKey(kScanUp, false, true)},
        SequenceCase{"CtrlDown", "\x1b[1;5B", SpecialKey(kScanDown, false, true)},
        SequenceCase{"CtrlLeft", "\x1b[1;5D", SpecialKey(kScanLeft, false, true)},
        SequenceCase{"CtrlShiftRight", "\x1b[1;6C", SpecialKey(kScanRight, true, true)},
        SequenceCase{"RxvtShiftUp", "\x1b[a", SpecialKey(kScanUp, true)},
        SequenceCase{"F1", "\x1bOP", SpecialKey(F(1))},
        SequenceCase{"F1Numbered", "\x1b[11~", SpecialKey(F(1))},
        SequenceCase{"F1LinuxConsole", "\x1b[[A", SpecialKey(F(1))},
        SequenceCase{"ShiftF1", "\x1b[1;2P", SpecialKey(F(1), true)},
        SequenceCase{"ShiftF1OldXterm", "\x1bO2P", SpecialKey(F(1), true)},
        SequenceCase{"F2", "\x1bOQ", SpecialKey(F(2))},
        SequenceCase{"ShiftF2", "\x1b[1;2Q", SpecialKey(F(2), true)},
        SequenceCase{"F3", "\x1bOR", SpecialKey(F(3))},
        SequenceCase{"ShiftF3", "\x1b[1;2R", SpecialKey(F(3), true)},
        SequenceCase{"F4", "\x1bOS", SpecialKey(F(4))},
        SequenceCase{"ShiftF4", "\x1b[1;2S", SpecialKey(F(4), true)},
        SequenceCase{"F5", "\x1b[15~", SpecialKey(F(5))},
        SequenceCase{"ShiftF5", "\x1b[15;2~", SpecialKey(F(5), true)},
        SequenceCase{"F6", "\x1b[17~", SpecialKey(F(6))},
        SequenceCase{"ShiftF6", "\x1b[17;2~", SpecialKey(F(6), true)},
        SequenceCase{"F7", "\x1b[18~", SpecialKey(F(7))},
        SequenceCase{"ShiftF7", "\x1b[18;2~", SpecialKey(F(7), true)},
        SequenceCase{"F10", "\x1b[21~", SpecialKey(F(10))},
        SequenceCase{"F12", "\x1b[24~", SpecialKey(kScanF12)},
        SequenceCase{"PageUp", "\x1b[5~", SpecialKey(kScanPageUp)},
        SequenceCase{"ShiftPageUp", "\x1b[5;2~", SpecialKey(kScanPageUp, true)},
        SequenceCase{"PageDown", "\x1b[6~", SpecialKey(kScanPageDown)},
        SequenceCase{"ShiftPageDown", "\x1b[6;2~", SpecialKey(kScanPageDown, true)},
        SequenceCase{"HomeCsi", "\x1b[H", SpecialKey(kScanHome)},
        SequenceCase{"HomeSs3", "\x1bOH", SpecialKey(kScanHome)},
        SequenceCase{"HomeNumbered", "\x1b[1~", SpecialKey(kScanHome)},
        SequenceCase{"HomeRxvt", "\x1b[7~", SpecialKey(kScanHome)},
        SequenceCase{"EndCsi", "\x1b[F", SpecialKey(kScanEnd)},
        SequenceCase{"EndSs3", "\x1bOF", SpecialKey(kScanEnd)},
        SequenceCase{"EndNumbered", "\x1b[4~", SpecialKey(kScanEnd)},
        SequenceCase{"Insert", "\x1b[2~", SpecialKey(kScanInsert)},
        SequenceCase{"Delete", "\x1b[3~", SpecialKey(kScanDelete)},
        SequenceCase{"CtrlDelete", "\x1b[3;5~", SpecialKey(kScanDelete, false, true)},
        SequenceCase{"CtrlDeleteRxvt", "\x1b[3^", SpecialKey(kScanDelete, false, true)},
        SequenceCase{"Backspace", "\x7f", CharKey(kKeyBackspace)},
        SequenceCase{"CtrlBackspace", "\x08", kCtrlBackspace},
        SequenceCase{"Tab", "\t", CharKey(kKeyTab)},
        SequenceCase{"ShiftTab", "\x1b[Z", SpecialKey(kScanShiftTab, true)},
        SequenceCase{"CtrlTabModifyOtherKeys", "\x1b[27;5;9~", Key{kKeyTab, 0, false, true}},
        SequenceCase{"ShiftTabCsiU", "\x1b[9;2u", SpecialKey(kScanShiftTab, true)},
        SequenceCase{"Return", "\r", CharKey(kKeyReturn)},
        SequenceCase{"Letter", "a", CharKey('a')},
        SequenceCase{"SmallAUmlaut", "ä", CharKey(0x84)},
        SequenceCase{"SmallOUmlaut", "ö", CharKey(0x94)},
        SequenceCase{"SmallUUmlaut", "ü", CharKey(0x81)},
        SequenceCase{"CapitalAUmlaut", "Ä", CharKey(0x8E)},
        SequenceCase{"CapitalOUmlaut", "Ö", CharKey(0x99)},
        SequenceCase{"CapitalUUmlaut", "Ü", CharKey(0x9A)},
        SequenceCase{"SharpS", "ß", CharKey(0xE1)},
        SequenceCase{"PoundSign", "£", CharKey(0x9C)}),
    [](const auto& info) { return std::string(info.param.name); });

// The same single byte has two results: it may be the start of a sequence, and only `complete`
// settles that it is not.
TEST(DecodeKey, ALoneEscapeWaitsForMoreAndIsEscapeWhenNothingFollows) {
  EXPECT_EQ(DecodeKey("\x1b", false).status, DecodedKey::Status::NeedMore);
  const DecodedKey alone = DecodeKey("\x1b", true);
  EXPECT_EQ(alone.status, DecodedKey::Status::Key);
  EXPECT_EQ(alone.key, CharKey(kKeyEscape));
  EXPECT_EQ(alone.length, 1u);
}

TEST(DecodeKey, AnUnfinishedSequenceWaitsAndIsTakenAsEscapeWhenItStaysUnfinished) {
  EXPECT_EQ(DecodeKey("\x1b[1;", false).status, DecodedKey::Status::NeedMore);
  // Only the ESC is consumed here; the bytes after it stay in the input as keys of their own.
  EXPECT_EQ(DecodeKey("\x1b[1;", true).key, CharKey(kKeyEscape));
  // 0xC3 leads a two-byte UTF-8 character, so one byte is not enough.
  EXPECT_EQ(DecodeKey("\xc3", false).status, DecodedKey::Status::NeedMore);
}

// Uses the default prefix, EscapePrefix::Escape. The second byte is neither '[' nor 'O', so the
// ESC is settled without waiting for more.
TEST(DecodeKey, EscapeBeforeAnotherKeyIsEscapeAloneAndTheOtherKeyFollows) {
  const DecodedKey first = DecodeKey("\x1bx", false);
  EXPECT_EQ(first.key, CharKey(kKeyEscape));
  EXPECT_EQ(first.length, 1u);
  // The second ESC starts its own sequence: after one byte is consumed, "ESC [ A" remains and is
  // the Up key.
  const DecodedKey doubled = DecodeKey("\x1b\x1b[A", false);
  EXPECT_EQ(doubled.key, CharKey(kKeyEscape));
  EXPECT_EQ(doubled.length, 1u);
}

TEST(DecodeKey, FromATerminalEscapeWithACharacterOrReturnIsOneAltKey) {
  struct AltCase {
    std::string bytes;
    bool complete;
    std::uint8_t character;
  };
  // The space and '~' are the two ends of the printable range. "\x1b" "1" is split because a hex
  // escape would otherwise take in the digit. ESC '[' and ESC 'O' need `complete`, since until
  // then they may open a control sequence.
  for (const AltCase& c : {AltCase{"\x1bu", false, 'u'}, AltCase{"\x1b" "1", false, '1'},
                           AltCase{"\x1bU", false, 'U'}, AltCase{"\x1b\r", false, kKeyReturn},
                           AltCase{"\x1b ", false, ' '}, AltCase{"\x1b~", false, '~'},
                           AltCase{"\x1b\xc3\xa4", false, 0x84},  // ALT+ä
                           AltCase{"\x1b[", true, '['}, AltCase{"\x1bO", true, 'O'}}) {
    const DecodedKey decoded = DecodeKey(c.bytes, c.complete, EscapePrefix::Alt);
    EXPECT_EQ(decoded.status, DecodedKey::Status::Key) << c.bytes;
    EXPECT_EQ(decoded.key, AltKey(c.character)) << c.bytes;
    EXPECT_TRUE(IsAltKey(decoded.key)) << c.bytes;
    // Two bytes for most rows, three for ALT+ä: the ESC and its two UTF-8 bytes.
    EXPECT_EQ(decoded.length, c.bytes.size()) << c.bytes;
  }
  // What stays as it was: a lone ESC, ESC before a control character or
  // another ESC, the sequences of the special keys.
  EXPECT_EQ(DecodeKey("\x1b", true, EscapePrefix::Alt).key, CharKey(kKeyEscape));
  EXPECT_EQ(DecodeKey("\x1b", false, EscapePrefix::Alt).status, DecodedKey::Status::NeedMore);
  EXPECT_EQ(DecodeKey("\x1b[", false, EscapePrefix::Alt).status, DecodedKey::Status::NeedMore);
  // The wait for the rest of a UTF-8 character is passed on, so the ESC is not given up early.
  EXPECT_EQ(DecodeKey("\x1b\xc3", false, EscapePrefix::Alt).status, DecodedKey::Status::NeedMore);
  // Each falls back to ESC by its own path: ESC, TAB and 0x7F are not printable, 0x80 cannot lead
  // a UTF-8 character, and "ESC [ 1 ;" is longer than the bare two bytes that count as ALT+[.
  for (const std::string bytes : {"\x1b\x1b[A", "\x1b\t", "\x1b\x7f", "\x1b\x80", "\x1b[1;"}) {
    const DecodedKey decoded = DecodeKey(bytes, true, EscapePrefix::Alt);
    EXPECT_EQ(decoded.key, CharKey(kKeyEscape)) << bytes;
    EXPECT_EQ(decoded.length, 1u) << bytes;
  }
  EXPECT_EQ(DecodeKey("\x1b[1;5A", false, EscapePrefix::Alt).key, SpecialKey(kScanUp, false, true));
  // Must not come apart into ALT+O and 'P': control sequences are tried before Alt keys.
  EXPECT_EQ(DecodeKey("\x1bOP", false, EscapePrefix::Alt).key, SpecialKey(F(1)));
}

// The caller gets one key per call and must drop `length` bytes before the next; here the Down
// sequence stays behind.
TEST(DecodeKey, OnlyTheFirstKeyOfSeveralIsTaken) {
  const DecodedKey decoded = DecodeKey("\x1b[A\x1b[B", false);
  EXPECT_EQ(decoded.key, SpecialKey(kScanUp));
  EXPECT_EQ(decoded.length, 3u);
}

TEST(DecodeKey, UnknownSequencesAndCharactersWithoutCp437FormAreSkippedWhole) {
  // "ESC [ 12 ; 40 R" is a cursor position report. Its final R is also that of F3, and only the
  // first parameter, 12 instead of 1, keeps it from being that key. '<' is framed as a parameter
  // byte but then rejected, so the whole mouse report is skipped.
  for (const std::string bytes : {"\x1b[99~", "\x1b[<0;3;4M", "\x1b[1;5X", "\x1b[12;40R", "€", "\x80"}) {
    const DecodedKey decoded = DecodeKey(bytes, false);
    EXPECT_EQ(decoded.status, DecodedKey::Status::Ignored) << bytes;
    EXPECT_EQ(decoded.length, bytes.size()) << bytes;
  }
}

}  // namespace
}  // namespace common
