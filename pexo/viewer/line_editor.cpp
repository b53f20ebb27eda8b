// The input line editor as state plus "feed one key", and the edit loop
// that shows the field and feeds it the keys.
#include "pexo/viewer/line_editor.h"

#include "common/host/cp437.h"

#include <algorithm>
#include <array>

namespace pexo {
namespace {

using common::Key;

// Edits one line of text, one key at a time. Edit draws the field, waits for a key and hands it to
// FeedKey, which either changes the LineEditor or returns true to end the loop. Special keys go on
// to FeedSpecialKey, and characters reach TypeCharacter only if the options allow their class.
// FieldText and FieldCursorColumn both derive the scrolling from the position and must keep to the
// same rule. The position stays between 0 and the length of the text.
enum class CharacterClass { Digit, Letter, OtherPrintable, None };

// The CP437 letters beyond A..Z: ä ö ü Ä Ö Ü ß.
constexpr std::array<std::uint8_t, 7> kUmlauts = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};
constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr std::uint8_t kLastPrintable = 0x7E;

// Takes the code unsigned, since the umlauts lie above $7F and would be negative in a signed char.
// The point counts as a digit, so a field for digits only still accepts "1.5".
CharacterClass ClassOf(std::uint8_t ch) {
  if ((ch >= '0' && ch <= '9') || ch == '.') return CharacterClass::Digit;
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
      std::find(kUmlauts.begin(), kUmlauts.end(), ch) != kUmlauts.end()) {
    return CharacterClass::Letter;
  }
  if (ch >= kFirstPrintable && ch <= kLastPrintable) return CharacterClass::OtherPrintable;
  return CharacterClass::None;
}

bool Allowed(CharacterClass kind, const EditorOptions& options) {
  switch (kind) {
    case CharacterClass::Digit: return options.digits;
    case CharacterClass::Letter: return options.letters;
    case CharacterClass::OtherPrintable: return options.otherPrintable;
    case CharacterClass::None: return false;
  }
  // Reached only with a value outside the enumeration, as each case above returns.
  return false;
}

int Length(const LineEditor& editor) { return static_cast<int>(editor.text.size()); }

void TypeCharacter(LineEditor& editor, const EditorOptions& options, std::uint8_t ch) {
  char typed = static_cast<char>(ch);
  const auto p = static_cast<std::size_t>(editor.position);
  // Only the text before the cursor is passed on; what stands behind it has no influence on the
  // case.
  const bool keepsCase =
      options.keepsCase != nullptr && options.keepsCase(std::string_view(editor.text).substr(0, p));
  if (options.lowerCase && !keepsCase && ClassOf(ch) == CharacterClass::Letter) {
    typed = common::LowerCase(std::string(1, typed))[0];
  }
  if (editor.insertMode) {
    // A full line drops the character, and the cursor stays where it is.
    if (Length(editor) + 1 > options.maximumLength) return;
    editor.text.insert(p, 1, typed);
  } else {
    // Overwriting is limited by the position, not the length: with a maximum of 256, a full line
    // can still be changed at position 255, but nothing is appended at 256.
    if (editor.position + 1 > options.maximumLength) return;
    if (editor.position < Length(editor)) {
      editor.text[p] = typed;
    } else {
      editor.text += typed;
    }
  }
  ++editor.position;
}

void Clear(LineEditor& editor) {
  editor.text.clear();
  editor.position = 0;
}

// A special key (code 0 and a scan code). With CTRL held it is another key
// than the plain one; SHIFT leaves the editing keys as they are.
bool FeedSpecialKey(LineEditor& editor, const EditorOptions& options, const Key& key) {
  // Comes before the CTRL test, so that tabEnds alone decides about this key.
  if (key.scan == common::kScanShiftTab) return options.tabEnds;
  if (key.ctrl) {
    // CTRL with a cursor key therefore does not move the cursor; it can end the edit and reach the
    // caller as a command.
    if (key.scan != common::kScanDelete) return options.otherKeysEnd;
    Clear(editor);
    return false;
  }
  const auto p = static_cast<std::size_t>(editor.position);
  switch (key.scan) {
    case common::kScanLeft:
      if (editor.position > 0) --editor.position;
      return false;
    case common::kScanRight:
      if (editor.position < Length(editor)) ++editor.position;
      return false;
    case common::kScanHome:
      editor.position = 0;
      return false;
    case common::kScanEnd:
      editor.position = Length(editor);
      return false;
    case common::kScanDelete:
      if (editor.position < Length(editor)) editor.text.erase(p, 1);
      return false;
    case common::kScanInsert:
      editor.insertMode = !editor.insertMode;
      return false;
    default:
      return options.otherKeysEnd;
  }
}

}  // namespace

LineEditor StartEdit(std::string text, int cursor) {
  LineEditor editor;
  editor.text = std::move(text);
  // The input counts from 1 and the position from 0: for "u10", input 3 gives position 2, before
  // the "0". Input 9 is cut to 3, the end.
  editor.position = cursor <= 0 ? Length(editor) : std::min(cursor - 1, Length(editor));
  return editor;
}

bool FeedKey(LineEditor& editor, const EditorOptions& options, const Key& key) {
  if (key.IsSpecial()) return FeedSpecialKey(editor, options, key);
  switch (key.ch) {
    case common::kKeyReturn:
    case common::kKeyEscape:
      return true;
    case common::kKeyTab:
      return options.tabEnds;
    case common::kKeyBackspace:
      // The position is lowered first, so the character before the cursor goes: at position 2 in
      // "abc" this erases the "b" and leaves position 1.
      if (editor.position > 0) editor.text.erase(static_cast<std::size_t>(--editor.position), 1);
      return false;
    case common::kKeyCtrlBackspace:
      Clear(editor);
      return false;
    default:
      break;
  }
  // Must stay behind the switch, or RETURN and the other keys handled there would be taken for
  // plain control characters.
  if (key.ch < kFirstPrintable || key.ctrl) return options.otherKeysEnd;  // a control character
  const CharacterClass kind = ClassOf(key.ch);
  // A character that is not allowed is swallowed without ending the edit.
  if (Allowed(kind, options)) TypeCharacter(editor, options, key.ch);
  return false;
}

std::string FieldText(const LineEditor& editor, const EditorOptions& options) {
  // Scrolling starts once the position passes the last column. With a width of 79 and position 100
  // the field starts at character 22 and shows 78 characters, leaving the last column to the
  // cursor.
  const int first = std::max(0, editor.position - (options.fieldWidth - 1));
  std::string field = editor.text.substr(static_cast<std::size_t>(first),
                                         static_cast<std::size_t>(options.fieldWidth));
  field.resize(static_cast<std::size_t>(options.fieldWidth), options.fill);
  return field;
}

int FieldCursorColumn(const LineEditor& editor, const EditorOptions& options) {
  return std::min(editor.position, options.fieldWidth - 1) + 1;
}

EditOutcome Edit(common::Console& console, const EditorOptions& options, std::string text,
                 int cursor) {
  // Place and colours are read once before the loop, because the loop moves the cursor itself and
  // would otherwise take the moved cursor for the start of the field.
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const int foreground = console.Foreground();
  const int background = console.Background();
  const bool blockCursor = console.BlockCursor();
  LineEditor editor = StartEdit(std::move(text), cursor);
  while (true) {
    console.WriteAt(row, column, FieldText(editor, options), foreground, background);
    console.MoveCursor(row, column + FieldCursorColumn(editor, options) - 1);
    console.SetBlockCursor(!editor.insertMode);
    console.ShowCursor(true);
    const Key key = console.WaitKey();
    console.ShowCursor(false);
    if (FeedKey(editor, options, key)) {
      console.MoveCursor(row, column);
      console.SetBlockCursor(blockCursor);
      // The position goes back in the form StartEdit takes, so a caller can pass text and cursor
      // to the next Edit and go on at the same place.
      return {editor.text, key, editor.position + 1};
    }
  }
}

}  // namespace pexo
