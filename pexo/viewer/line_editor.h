// The one-line input editor: it owns a field of the screen, filters typed
// characters by class, and returns with the first key it does not handle
// itself, so that the caller can treat cursor and function keys as commands
// while the half-typed text is kept.
#pragma once

#include "common/console/console.h"

#include <string>
#include <string_view>

namespace pexo {

struct EditorOptions {
  char fill = ' ';
  int maximumLength = 256;
  int fieldWidth = 79;
  bool digits = true;          // "0".."9" and "."
  bool letters = true;         // A..Z, a..z, ä ö ü Ä Ö Ü ß
  bool otherPrintable = true;  // the rest of $20..$7E
  bool lowerCase = true;       // letters are lowered as they are typed
  // Unless the text before the cursor says that a letter keeps its case.
  bool (*keepsCase)(std::string_view textBefore) = nullptr;
  bool tabEnds = true;         // TAB, SHIFT+TAB and CTRL+TAB end the edit
  bool otherKeysEnd = true;    // unhandled special keys and control characters end it
};

// The editor between two keys.
struct LineEditor {
  std::string text;
  int position = 0;  // p: the cursor stands before text[p]
  bool insertMode = true;
};

// The editor at its start: the cursor input 0 puts the cursor behind the
// text, n >= 1 before the n-th character (at most behind the text).
LineEditor StartEdit(std::string text, int cursor);

// Applies one key; true when the key ends the edit (the text is then as it
// was before the key).
bool FeedKey(LineEditor& editor, const EditorOptions& options, const common::Key& key);

// What the field shows: fieldWidth characters, the text scrolled left so
// that the cursor stays inside the field.
std::string FieldText(const LineEditor& editor, const EditorOptions& options);
// The field column (1-based) of the cursor.
int FieldCursorColumn(const LineEditor& editor, const EditorOptions& options);

struct EditOutcome {
  std::string text;
  common::Key key;  // the key that ended the edit
  int cursor;       // in the form of the cursor input: p + 1
};

// Edits in the field that starts at the cursor until a key ends the edit.
// The cursor is shown (a block in overwrite mode) only while a key is
// awaited; at the end colours, cursor position and shape are as before.
EditOutcome Edit(common::Console& console, const EditorOptions& options, std::string text,
                 int cursor);

}  // namespace pexo
