// A small terminal for tests of the terminal backend's byte stream: it
// understands the sequences the backend sends (cursor position, colours,
// clearing, scroll region, cursor visibility and shape, CR, LF, BEL) like an
// xterm does, the deferred wrap after the last column included, and keeps a
// screen of UTF-8 glyphs with their ANSI colours.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Splits a byte stream into escape sequences, control bytes and glyphs, and applies them to a
// cursor, current colours and a grid of cells that tests then read. Feed dispatches to Sequence,
// LineFeed and Print. State carries over between Feed calls, but a sequence or glyph must arrive
// whole within one call, since no partial input is kept.
class TerminalEmulator {
 public:
  struct Cell {
    std::string glyph = "?";  // what the screen showed before the program
    int foreground = -1;      // SGR number 30-37 / 90-97; -1 the terminal's own
    int background = -1;      // SGR number 40-47 / 100-107; -1 the terminal's own
  };

  TerminalEmulator(int rows, int columns) : rows_(rows), columns_(columns), bottom_(rows) {
    cells_.resize(static_cast<std::size_t>(rows * columns));
  }

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = Sequence(bytes, i);
      } else if (byte == '\r') {
        column_ = 1;
        pendingWrap_ = false;
        ++i;
      } else if (byte == '\n') {
        LineFeed();
        ++i;
      } else if (byte == '\a') {
        ++bells_;
        ++i;
      } else {
        // The lead byte gives the length of the UTF-8 glyph: 0xe2 is below 0xf0 but not below
        // 0xe0, so three bytes form one cell.
        std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
        Print(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

  const Cell& At(int row, int column) const {
    // Rows and columns count from 1 and cells lie row by row: on 80 columns, row 2, column 3 is
    // index 80 + 3 - 1 = 82.
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool BlockCursor() const { return blockCursor_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  int Bells() const { return bells_; }

 private:
  Cell& CellAt(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  // Erased cells take the current colours, not the terminal's own.
  Cell Blank() const { return Cell{" ", foreground_, background_}; }

  void Print(const std::string& glyph) {
    // A glyph in the last column leaves the cursor there, and only the next glyph wraps. Filling
    // the bottom right cell therefore does not scroll by itself.
    if (pendingWrap_) {
      column_ = 1;
      LineFeed();
    }
    CellAt(row_, column_) = Cell{glyph, foreground_, background_};
    if (column_ == columns_) {
      pendingWrap_ = true;
    } else {
      ++column_;
    }
  }

  void LineFeed() {
    pendingWrap_ = false;
    // Only the bottom margin scrolls: with region 2 to 4, rows 3 and 4 move up to 2 and 3 and row
    // 4 is blanked. Below the region the cursor moves down and stops at the last row.
    if (row_ == bottom_) {
      for (int row = top_; row < bottom_; ++row) {
        for (int column = 1; column <= columns_; ++column) CellAt(row, column) = CellAt(row + 1, column);
      }
      for (int column = 1; column <= columns_; ++column) CellAt(bottom_, column) = Blank();
    } else if (row_ < rows_) {
      ++row_;
    }
  }

  // ESC [ params final; returns the index after the sequence.
  std::size_t Sequence(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return i + 1;
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    const std::string params(bytes.substr(i + 2, end - i - 2));
    const char final = end < bytes.size() ? bytes[end] : '\0';
    std::vector<int> numbers;
    std::string number;
    // The added semicolon ends the last number, so "12;40" gives 12 and 40. Empty parameters give
    // a single 0, which makes a bare ESC [ m reset the colours.
    for (char ch : params + ';') {
      if (ch >= '0' && ch <= '9') {
        number += ch;
      } else if (ch == ';') {
        numbers.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      }
    }
    // Zero counts as missing, so both take the fallback.
    auto param = [&](std::size_t k, int fallback) {
      return k < numbers.size() && numbers[k] != 0 ? numbers[k] : fallback;
    };
    // A colour change keeps a pending wrap; other sequences cancel it.
    pendingWrap_ = pendingWrap_ && final == 'm';
    switch (final) {
      case 'H':
        row_ = std::clamp(param(0, 1), 1, rows_);
        column_ = std::clamp(param(1, 1), 1, columns_);
        break;
      case 'm':
        for (int code : numbers) {
          if (code == 0) foreground_ = background_ = -1;
          if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) foreground_ = code;
          if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) background_ = code;
        }
        break;
      case 'J':
        if (param(0, 0) == 2) std::fill(cells_.begin(), cells_.end(), Blank());
        break;
      case 'K':
        if (param(0, 0) == 2) {
          for (int column = 1; column <= columns_; ++column) CellAt(row_, column) = Blank();
        }
        break;
      case 'r':
        top_ = param(0, 1);
        bottom_ = param(1, rows_);
        // Setting the scroll region also sends the cursor home.
        row_ = column_ = 1;
        break;
      case 'h':
      case 'l':
        // Compares the raw text, because the number list has lost the question mark.
        if (params == "?25") cursorVisible_ = final == 'h';
        break;
      case 'q':
        if (params == "2 ") blockCursor_ = true;
        if (params == "0 ") blockCursor_ = false;
        break;
      default:
        break;
    }
    return end + 1;
  }

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;
  int foreground_ = -1;
  int background_ = -1;
  int top_ = 1;
  int bottom_;
  bool cursorVisible_ = true;
  bool blockCursor_ = false;
  int bells_ = 0;
};

}  // namespace testing_support
