// The text console both programs write to: an 80-column model of cells,
// cursor, colours and text window, shown on a terminal, written as a plain
// stream, or kept in memory for tests (the virtual backend).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/keys.h"

namespace common {

inline constexpr int kConsoleColumns = 80;

// DOS colours 0..15.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightRed = 12;

struct Cell {
  char ch = ' ';  // CP437 byte
  std::uint8_t foreground = kLightGrey;
  std::uint8_t background = kBlack;
};

enum class ConsoleBackend { Terminal, Stream, Virtual };

class ConsoleDevice;  // the output device and key source behind a backend

class Console {
 public:
  // Terminal backend when stdout is a terminal, stream backend otherwise.
  static std::unique_ptr<Console> CreateForHost();
  // In-memory console for tests: `rows` rows, keys from a scripted queue.
  static std::unique_ptr<Console> CreateVirtual(int rows = 25, bool colour = true);

  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleBackend Backend() const;
  int Rows() const;
  bool IsColourDisplay() const;

  // Writes CP437 text at the cursor. '\n' is a line end (column 1 of the next
  // row, the text window scrolls at its bottom). Writing the 80th column moves
  // the cursor to column 1 of the next row at once.
  void Write(std::string_view text);
  void LineEnd();
  void WriteLine(std::string_view text = {});

  int CursorRow() const;     // 1-based
  int CursorColumn() const;  // 1-based
  void MoveCursor(int row, int column);

  void SetColours(int foreground, int background);
  void SetForeground(int colour);
  void SetBackground(int colour);
  void SetBorder(int colour);
  int Foreground() const;
  int Background() const;

  // The text window: rows first..last scroll and clear on their own.
  void SetTextWindow(int first, int last);
  void ClearScreen();  // clears the text window, cursor to its first row
  void ClearRows(int first, int last);  // in the current colours; the cursor stays

  void ShowCursor(bool visible);
  void SetBlockCursor(bool block);
  bool CursorVisible() const;
  void Beep();

  // Reading the screen back.
  const Cell& CellAt(int row, int column) const;
  std::string RowText(int row) const;  // the 80 characters of a row

  // Keys. WaitKey blocks; PollKey returns a waiting key or nothing. When no
  // more input can come (end of stdin, empty virtual queue) WaitKey gives ESC.
  Key WaitKey();
  std::optional<Key> PollKey();

  // Virtual backend: queue keys (QueueText turns "\n" into RETURN);
  // everything written, as the stream backend would have written it but in
  // CP437 ("\n" at every move to a new row, whether by a line end or by
  // writing the 80th column).
  void QueueKeys(const std::vector<Key>& keys);
  void QueueText(std::string_view cp437);
  std::string Transcript() const;
  int BeepCount() const;

  void Flush();

 private:
  Console(std::unique_ptr<ConsoleDevice> device, int rows, bool colour);
  void AdvanceRow();
  void PutChar(char ch);

  std::unique_ptr<ConsoleDevice> device_;
  int rows_;
  bool colour_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = kLightGrey;
  int background_ = kBlack;
  int windowFirst_ = 1;
  int windowLast_;
  bool cursorVisible_ = true;
  bool blockCursor_ = false;
  ConsoleBackend backend_ = ConsoleBackend::Virtual;
};

}  // namespace common
