// The text console both programs write to: an 80-column model of cells,
// cursor, colours and text window, shown on a terminal, written as a plain
// stream, or kept in memory for tests (the virtual backend).
#pragma once

#include "common/console/keys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A cell of the character in the colours 0..15.
inline Cell MakeCell(char ch, int foreground, int background) {
  return Cell{ch, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
}

// The cells of a screen of 80 columns, row by row, at 1-based positions: the
// console's model, and the terminal backend's record of what it shows.
class CellGrid {
 public:
  CellGrid(int rows, const Cell& fill)
      : cells_(static_cast<std::size_t>(rows) * kConsoleColumns, fill) {}

  Cell& At(int row, int column) { return cells_[Index(row, column)]; }
  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // Every cell of rows first..last takes the cell.
  void FillRows(int first, int last, const Cell& cell);
  // Rows first + 1..last move up by one row, row last takes the blank.
  void ScrollUp(int first, int last, const Cell& blank);

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kConsoleColumns + (column - 1);
  }

  std::vector<Cell> cells_;
};

enum class ConsoleBackend { Terminal, Stream, Virtual };

class ConsoleDevice;  // the output device and key source behind a backend

class Console {
 public:
  // Terminal backend when stdout is a terminal, stream backend otherwise.
  static std::unique_ptr<Console> CreateForHost();

  virtual ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleBackend Backend() const;
  int Rows() const;
  // The terminal's column count when the console started (80 on the stream
  // backend). The model itself always has 80 columns.
  int Columns() const;
  bool IsColourDisplay() const;

  // Writes CP437 text at the cursor. '\n' is a line end (column 1 of the next
  // row, the text window scrolls at its bottom). Writing the 80th column moves
  // the cursor to column 1 of the next row at once.
  void Write(std::string_view text);
  void LineEnd();
  void WriteLine(std::string_view text = {});

  // Writes CP437 text into the cells from row, column on, in the given
  // colours; every byte is a character. Neither the cursor nor the text
  // window moves and nothing scrolls; what lies beyond column 80 (or left of
  // column 1) is cut, a row outside the screen takes nothing.
  void WriteAt(int row, int column, std::string_view text, int foreground, int background);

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
  int TextWindowFirst() const;
  int TextWindowLast() const;
  void ClearScreen();  // clears the text window, cursor to its first row
  void ClearRows(int first, int last);  // in the current colours; the cursor stays

  void ShowCursor(bool visible);
  void SetBlockCursor(bool block);
  bool CursorVisible() const;
  bool BlockCursor() const;
  void Beep();

  // Reading the screen back.
  const Cell& CellAt(int row, int column) const;
  std::string RowText(int row) const;  // the 80 characters of a row

  // A frame: every change made between BeginFrame and PresentFrame reaches
  // the terminal together in one write, only the cells that differ from what
  // the terminal shows, then the cursor's position and state. Frames do not
  // nest: an inner BeginFrame only counts, and only the outermost
  // PresentFrame sends. A key wait inside a frame first sends what the frame
  // has so far (the user sees what he answers to); a poll does not. On the
  // stream and virtual backends a frame changes nothing in the output.
  void BeginFrame();
  void PresentFrame();

  // Keys. WaitKey blocks; PollKey returns a waiting key or nothing. When no
  // more input can come (end of stdin, empty virtual queue) WaitKey gives ESC.
  // With the resize notice on (it is off at the start), the next WaitKey or
  // PollKey after the terminal's size changed delivers SpecialKey(kScanResize)
  // once, before any other key.
  Key WaitKey();
  std::optional<Key> PollKey();
  void SetResizeNotice(bool on);
  // The terminal's size now (rows, columns): as the terminal tells after a
  // change; otherwise the console's own.
  std::pair<int, int> TerminalSize();
  // The model takes a new size: every row blank in the current colours, the
  // text window the whole screen, the cursor kept on it. The terminal
  // backend clears the terminal and sends the model with the next frame,
  // within the columns it has.
  void Resize(int rows, int columns);

  // From now on a signal that ends the program (CTRL+C, SIGTERM, SIGHUP)
  // also clears the terminal's screen and leaves an empty row above the
  // shell's prompt, as a full-screen program's own end does.
  void ClearScreenAtSignalEnd();

  // Sends whatever the backend still holds back.
  void Flush();

 protected:
  Console(std::unique_ptr<ConsoleDevice> device, ConsoleBackend backend, int rows, bool colour,
          int columns = kConsoleColumns);

 private:
  friend std::unique_ptr<Console> CreateTerminalConsoleForTest(
      int rows, int columns, std::function<void(std::string_view)> sink, std::vector<Key> keys);

  void AdvanceRow();
  Cell Blank() const;

  std::unique_ptr<ConsoleDevice> device_;
  ConsoleBackend backend_;
  int rows_;
  int columns_;
  bool colour_;
  CellGrid cells_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = kLightGrey;
  int background_ = kBlack;
  int windowFirst_ = 1;
  int windowLast_;
  bool cursorVisible_ = true;
  bool blockCursor_ = false;
  int frameDepth_ = 0;
};

// Opens a frame for its lifetime and presents it when it closes, also when
// the drawing ends by an exception.
class FrameScope {
 public:
  explicit FrameScope(Console& console) : console_(console) { console_.BeginFrame(); }
  ~FrameScope() { console_.PresentFrame(); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  Console& console_;
};

class VirtualDevice;

// The in-memory console of the tests: `rows` rows, a terminal of `columns`
// columns as Columns() reports it, keys from a scripted queue.
class VirtualConsole : public Console {
 public:
  static std::unique_ptr<VirtualConsole> Create(int rows = 25, bool colour = true,
                                                int columns = kConsoleColumns);

  void QueueKeys(const std::vector<Key>& keys);
  void QueueText(std::string_view cp437);  // "\n" becomes RETURN
  // Everything written at the cursor, in CP437, with "\n" at every move to a
  // new row (a line end or writing the 80th column); positioned writes are not
  // part of it.
  std::string Transcript() const;
  int BeepCount() const;
  // The terminal's size changed: queues the resize notice if it is on; with
  // a size, the console reports that size from then on.
  void SimulateResize();
  void SimulateResize(int rows, int columns);
  // Among the queued keys: the terminal takes this size at this point.
  void QueueResize(int rows, int columns);
  // From now on every key wait keeps the rows the screen shows then.
  void RecordScreensAtKeyWaits();
  const std::vector<std::vector<std::string>>& ScreensAtKeyWaits() const;
  int PresentCount() const;  // frames presented so far

 private:
  VirtualConsole(VirtualDevice* device, int rows, bool colour, int columns);
  VirtualDevice* virtualDevice_;  // owned by the console
};

// For tests and benchmarks of the terminal's byte stream: the terminal
// backend on a terminal of `rows` x `columns` that starts with unknown
// content and the cursor in row 1, column 1. Every write the terminal would
// get goes to `sink` as one call. Keys come from `keys`; a
// SpecialKey(kScanResize) among them stands for a change of the terminal's
// size at that point. No terminal mode and no signal is touched.
std::unique_ptr<Console> CreateTerminalConsoleForTest(int rows, int columns,
                                                      std::function<void(std::string_view)> sink,
                                                      std::vector<Key> keys = {});

}  // namespace common
