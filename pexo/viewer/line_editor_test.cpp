// The line editor fed key by key, and the field it shows.
#include "pexo/viewer/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

namespace pexo {
namespace {

using common::CharKey;
using common::Key;
using common::SpecialKey;

// Feeds keys to editors made by StartEdit and compares text, position and the result of FeedKey
// with what is expected. The tests with kOptions rely on the defaults of EditorOptions, such as a
// maximum length of 256 and a field width of 79; tests of single options change their own copy.
// The last test feeds no keys and checks only the field text and cursor column for given
// positions.
const EditorOptions kOptions{};

const Key kLeft = SpecialKey(common::kScanLeft);
const Key kRight = SpecialKey(common::kScanRight);
const Key kHome = SpecialKey(common::kScanHome);
const Key kEnd = SpecialKey(common::kScanEnd);
const Key kDelete = SpecialKey(common::kScanDelete);
const Key kInsert = SpecialKey(common::kScanInsert);
const Key kBackspace = CharKey(common::kKeyBackspace);
// Written out in full because CTRL has to be set on a key that carries a character code.
const Key kCtrlBackspace{common::kKeyCtrlBackspace, 0, false, true};
const Key kCtrlDelete = SpecialKey(common::kScanDelete, false, true);

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  // The cast keeps codes above $7F intact: "\x8e" may be a negative char, but becomes the code
  // $8E.
  for (char ch : text) keys.push_back(CharKey(static_cast<std::uint8_t>(ch)));
  return keys;
}

// The cursor input counts from 1 and the expected position from 0, so an edit that starts with
// cursor 2 and does not move ends at position 1.
struct EditCase {
  std::string name;
  std::string text;
  int cursor;  // the cursor input of the edit
  std::vector<Key> keys;
  std::string expectedText;
  int expectedPosition;
};

TEST(LineEditorTest, EditingKeys) {
  // In the overwrite case "abcd" starts at position 1: X, Y and Z replace b, c and d, W is
  // appended at the end, and all are lowered, which gives "axyzw" and position 5.
  const std::vector<EditCase> cases = {
      {"typing at the end", "u", 0, Typed(" 1F0"), "u 1f0", 5},
      {"typing before a character", "u10", 3, Typed("2"), "u120", 3},
      {"umlauts are lowered, sharp s stays", "", 0, Typed("\x8e\x99\x9a\xe1"), "\x84\x94\x81\xe1", 4},
      {"characters of no class are ignored", "a", 0, Typed("\x82\xb3"), "a", 1},
      {"left at the start does nothing", "ab", 1, {kLeft, kLeft}, "ab", 0},
      {"right stops at the end", "ab", 1, {kRight, kRight, kRight}, "ab", 2},
      {"home and end", "abc", 0, {kHome, CharKey('x'), kEnd, CharKey('y')}, "xabcy", 5},
      {"delete under the cursor, not at the end", "abc", 2, {kDelete, kEnd, kDelete}, "ac", 2},
      {"backspace before the cursor, not at the start", "abc", 2, {kBackspace, kBackspace}, "bc", 0},
      {"shift leaves an editing key as it is", "abc", 0, {SpecialKey(common::kScanLeft, true)}, "abc", 2},
      {"ctrl+backspace empties the line", "abc", 2, {kCtrlBackspace}, "", 0},
      {"ctrl+delete empties the line", "abc", 0, {kCtrlDelete}, "", 0},
      {"overwrite replaces and appends", "abcd", 2, {kInsert, CharKey('X'), CharKey('Y'), CharKey('Z'), CharKey('W')}, "axyzw", 5},
      {"a cursor input beyond the text is the end", "ab", 9, Typed("c"), "abc", 3},
  };
  for (const EditCase& c : cases) {
    LineEditor editor = StartEdit(c.text, c.cursor);
    // Each key is checked, not just the last, since none of these keys may end the edit.
    for (const Key& key : c.keys) EXPECT_FALSE(FeedKey(editor, kOptions, key)) << c.name;
    EXPECT_EQ(editor.text, c.expectedText) << c.name;
    EXPECT_EQ(editor.position, c.expectedPosition) << c.name;
  }
}

TEST(LineEditorTest, TheTextNeverGrowsBeyondTheMaximumLength) {
  // The line is full from the start, with the cursor behind its last character.
  LineEditor editor = StartEdit(std::string(256, 'a'), 0);
  EXPECT_FALSE(FeedKey(editor, kOptions, CharKey('b')));
  EXPECT_EQ(editor.text, std::string(256, 'a'));
  EXPECT_EQ(editor.position, 256);

  FeedKey(editor, kOptions, kInsert);  // overwrite: p + 1 must stay within 256
  FeedKey(editor, kOptions, CharKey('b'));
  EXPECT_EQ(editor.text, std::string(256, 'a'));
  // One step left gives position 255, where p + 1 is exactly 256, so overwriting works again and
  // changes the last character.
  FeedKey(editor, kOptions, kLeft);
  FeedKey(editor, kOptions, CharKey('b'));
  EXPECT_EQ(editor.text, std::string(255, 'a') + "b");
}

TEST(LineEditorTest, InsertModeAgainAtTheNextEdit) {
  LineEditor editor = StartEdit("abc", 0);
  FeedKey(editor, kOptions, kInsert);
  EXPECT_FALSE(editor.insertMode);
  // Starts again with text and cursor as a caller would after an edit. The overwrite mode is lost
  // because StartEdit builds a new editor.
  EXPECT_TRUE(StartEdit(editor.text, editor.position + 1).insertMode);
}

TEST(LineEditorTest, KeysThatEndTheEdit) {
  // Besides RETURN, ESCAPE and the forms of TAB, these are special keys without an editing
  // function, editing keys with CTRL held, and control characters. The last one is a printable
  // character that ends the edit only because CTRL is held.
  const std::vector<Key> ending = {
      CharKey(common::kKeyReturn), CharKey(common::kKeyEscape), CharKey(common::kKeyTab),
      Key{common::kKeyTab, 0, false, true}, SpecialKey(common::kScanShiftTab, true),
      SpecialKey(common::kScanUp), SpecialKey(common::kScanUp, true), SpecialKey(common::kScanF1 + 4),
      SpecialKey(common::kScanLeft, false, true), SpecialKey(common::kScanHome, false, true),
      CharKey(1), CharKey(common::kKeyReturn - 3), Key{'a', 0, false, true},
  };
  for (const Key& key : ending) {
    // The cursor stands inside the text, so a key that wrongly moved it or changed the text would
    // be noticed.
    LineEditor editor = StartEdit("abc", 2);
    EXPECT_TRUE(FeedKey(editor, kOptions, key)) << int(key.ch) << "/" << int(key.scan);
    EXPECT_EQ(editor.text, "abc");
    EXPECT_EQ(editor.position, 1);
  }
  EditorOptions quiet;
  // With both options off such keys are ignored. RETURN and ESCAPE are not in this list, as they
  // end the edit whatever the options say.
  quiet.tabEnds = false;
  quiet.otherKeysEnd = false;
  for (const Key& key : {CharKey(common::kKeyTab), SpecialKey(common::kScanShiftTab, true),
                         SpecialKey(common::kScanUp), CharKey(1)}) {
    LineEditor editor = StartEdit("abc", 0);
    EXPECT_FALSE(FeedKey(editor, quiet, key));
    EXPECT_EQ(editor.text, "abc");
  }
}

TEST(LineEditorTest, ClassesAndLowerCasingAreOptions) {
  EditorOptions digitsOnly;
  digitsOnly.letters = false;
  digitsOnly.otherPrintable = false;
  digitsOnly.lowerCase = false;
  LineEditor editor = StartEdit("", 0);
  // The letters a and B and the "-" are dropped, while the point passes as a digit, so "1.2"
  // remains.
  for (const Key& key : Typed("1a.B-2")) FeedKey(editor, digitsOnly, key);
  EXPECT_EQ(editor.text, "1.2");

  EditorOptions asTyped;
  asTyped.lowerCase = false;
  editor = StartEdit("", 0);
  // Neither the "A" nor the umlaut $8E is lowered, although both are letters.
  for (const Key& key : Typed("Ab\x8e")) FeedKey(editor, asTyped, key);
  EXPECT_EQ(editor.text, "Ab\x8e");
}

TEST(LineEditorTest, TheFieldScrollsSoThatTheCursorStaysInside) {
  std::string text;
  // Neighbouring characters differ, so a field that starts one character too early or too late
  // fails the comparison.
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);

  // Position 100 less 78 gives 22 as the first character shown; the blank at the end is the fill
  // under the cursor.
  const LineEditor atEnd = StartEdit(text, 0);
  EXPECT_EQ(FieldText(atEnd, kOptions), text.substr(22) + " ");  // the last 78 characters
  EXPECT_EQ(FieldCursorColumn(atEnd, kOptions), 79);

  // Position 3 lies within the first 78, so nothing is scrolled.
  const LineEditor nearStart = StartEdit(text, 4);  // cut at the field's last column
  EXPECT_EQ(FieldText(nearStart, kOptions), text.substr(0, 79));
  EXPECT_EQ(FieldCursorColumn(nearStart, kOptions), 4);

  const LineEditor middle = StartEdit(text, 91);  // p = 90: text from 12, cursor in column 79
  EXPECT_EQ(FieldText(middle, kOptions), text.substr(12, 79));
  EXPECT_EQ(FieldCursorColumn(middle, kOptions), 79);

  EditorOptions dotted;
  dotted.fill = '.';
  dotted.fieldWidth = 5;
  // The text ends at position 2, so the cursor stands in column 3, on the first fill character.
  EXPECT_EQ(FieldText(StartEdit("ab", 0), dotted), "ab...");
  EXPECT_EQ(FieldCursorColumn(StartEdit("ab", 0), dotted), 3);
}

}  // namespace
}  // namespace pexo
