// The terminal backend: the console model shown with ANSI/VT sequences.
// Sequences written here:
//   ESC [ r ; c H      cursor to row r, column c
//   ESC [ 0 ; fg ; bg m  colours (30-37/90-97 on 40-47/100-107), ESC [ 0 m reset
//   ESC [ 2 J, ESC [ 2 K  clear the screen, clear a row (in the current background)
//   ESC [ t ; b r      scroll region (the text window), ESC [ r the whole screen
//   ESC [ ? 25 h / l   show / hide the cursor
//   ESC [ 2 SP q, ESC [ 0 SP q  block cursor, the terminal's own cursor
//   CR LF              to the next row; at the bottom of the scroll region it scrolls
//   BEL                the beep
// No alternate screen: what the program wrote stays after it ends.
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/console/console_device.h"
#include "common/host/cp437.h"
#include "common/console/host_keyboard.h"
#include "common/console/terminal_guard.h"

namespace common {
namespace {

constexpr int kDefaultRows = 25;
constexpr std::size_t kFlushSize = 4096;

// ANSI colour number of each of the eight DOS base colours.
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int TerminalRows() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  return kDefaultRows;
}

std::string Colours(int foreground, int background) {
  const int fg = (foreground >= 8 ? 90 : 30) + kAnsiOfDos[foreground & 7];
  const int bg = (background >= 8 ? 100 : 40) + kAnsiOfDos[background & 7];
  return "\x1b[0;" + std::to_string(fg) + ';' + std::to_string(bg) + 'm';
}

class TerminalDevice : public ConsoleDevice {
 public:
  explicit TerminalDevice(int rows) : rows_(rows), keyboard_(HostKeyboard::Create(guard_)) {
    guard_.ArmOutputReset(rows_);
    if (auto position = keyboard_->QueryCursor()) {
      row_ = position->first;
      column_ = position->second;
    } else {
      row_ = rows_;  // most often the prompt stands in the last row
      column_ = 1;
    }
  }

  ~TerminalDevice() override {
    out_ += "\x1b[0m";
    if (scrollRegionSet_) {
      out_ += "\x1b[r";
      MoveTo(row_, column_);
    }
    if (blockCursorSet_) out_ += "\x1b[0 q";
    out_ += "\x1b[?25h";
    TerminalDevice::Flush();
  }

  std::pair<int, int> InitialCursor() override { return {row_, column_}; }

  void Put(int row, int column, const Cell& cell) override {
    if (row != row_ || column != column_) MoveTo(row, column);
    UseColours(cell.foreground, cell.background);
    out_ += Cp437Glyph(cell.ch);
    ++column_;  // past the last column: the terminal's deferred wrap, resolved by NewRow
    if (out_.size() >= kFlushSize) Flush();
  }

  void NewRow(int row, bool scrolled, int foreground, int background) override {
    UseColours(foreground, background);  // a scrolled-in row takes the current background
    out_ += (scrolled || row != row_) ? "\r\n" : "\r";
    row_ = row;
    column_ = 1;
  }

  void MoveCursor(int row, int column) override { MoveTo(row, column); }

  void ClearRows(int first, int last, int foreground, int background) override {
    UseColours(foreground, background);
    if (first == 1 && last == rows_) {
      out_ += "\x1b[2J";
    } else {
      for (int row = first; row <= last; ++row) {
        MoveTo(row, 1);
        out_ += "\x1b[2K";
      }
    }
  }

  void SetTextWindow(int first, int last, int row, int column) override {
    guard_.NoteScrollRegion();
    scrollRegionSet_ = true;
    if (first == 1 && last == rows_) {
      out_ += "\x1b[r";
    } else {
      out_ += "\x1b[" + std::to_string(first) + ';' + std::to_string(last) + 'r';
    }
    MoveTo(row, column);  // setting the region moves the terminal's cursor home
  }

  void ShowCursor(bool visible) override { out_ += visible ? "\x1b[?25h" : "\x1b[?25l"; }

  void SetBlockCursor(bool block) override {
    blockCursorSet_ = true;
    out_ += block ? "\x1b[2 q" : "\x1b[0 q";
  }

  void Beep() override { out_ += '\a'; }

  void Flush() override {
    WriteToStdout(out_.data(), out_.size());
    out_.clear();
  }

  Key WaitKey() override { return keyboard_->Wait(); }
  std::optional<Key> PollKey() override { return keyboard_->Poll(); }

 private:
  void MoveTo(int row, int column) {
    out_ += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
    row_ = row;
    column_ = column;
  }

  void UseColours(int foreground, int background) {
    if (foreground == foreground_ && background == background_) return;
    out_ += Colours(foreground, background);
    foreground_ = foreground;
    background_ = background;
  }

  int rows_;
  TerminalGuard guard_;  // declared before the keyboard: restores the terminal last
  std::unique_ptr<HostKeyboard> keyboard_;
  std::string out_;
  int row_ = 1;  // where the terminal's cursor stands
  int column_ = 1;
  int foreground_ = -1;  // colours last sent; -1 the terminal's own
  int background_ = -1;
  bool scrollRegionSet_ = false;
  bool blockCursorSet_ = false;
};

}  // namespace

std::unique_ptr<ConsoleDevice> CreateTerminalDevice(int& rows) {
  rows = TerminalRows();
  return std::make_unique<TerminalDevice>(rows);
}

}  // namespace common
