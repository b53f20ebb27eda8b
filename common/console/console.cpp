// The console model shared by all backends: cells, cursor, colours and the
// text window, with the DOS rule that writing the 80th column moves the
// cursor to the next row at once.
#include "common/console/console.h"

#include <algorithm>
#include <unistd.h>

#include "common/console/console_device.h"

namespace common {
namespace {

constexpr int kStreamRows = 25;

int ClampColour(int colour) { return std::clamp(colour, 0, 15); }

}  // namespace

std::unique_ptr<Console> Console::CreateForHost() {
  if (isatty(STDOUT_FILENO)) {
    int rows = kStreamRows;
    auto device = CreateTerminalDevice(rows);
    const auto [row, column] = device->InitialCursor();
    std::unique_ptr<Console> console(new Console(std::move(device), rows, true));
    console->row_ = std::clamp(row, 1, console->rows_);
    console->column_ = std::clamp(column, 1, kConsoleColumns);
    console->backend_ = ConsoleBackend::Terminal;
    return console;
  }
  std::unique_ptr<Console> console(new Console(CreateStreamDevice(), kStreamRows, false));
  console->backend_ = ConsoleBackend::Stream;
  return console;
}

std::unique_ptr<Console> Console::CreateVirtual(int rows, bool colour) {
  std::unique_ptr<Console> console(new Console(CreateVirtualDevice(), rows, colour));
  console->backend_ = ConsoleBackend::Virtual;
  return console;
}

Console::Console(std::unique_ptr<ConsoleDevice> device, int rows, bool colour)
    : device_(std::move(device)),
      rows_(std::max(rows, 1)),
      colour_(colour),
      cells_(static_cast<std::size_t>(rows_) * kConsoleColumns),
      windowLast_(rows_) {}

Console::~Console() {
  if (device_) device_->Flush();
}

ConsoleBackend Console::Backend() const { return backend_; }

int Console::Rows() const { return rows_; }
bool Console::IsColourDisplay() const { return colour_; }

void Console::Write(std::string_view text) {
  for (char ch : text) {
    if (ch == '\n') {
      AdvanceRow();
    } else {
      PutChar(ch);
    }
  }
}

void Console::LineEnd() { AdvanceRow(); }

void Console::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void Console::PutChar(char ch) {
  Cell& cell = cells_[static_cast<std::size_t>(row_ - 1) * kConsoleColumns + (column_ - 1)];
  cell = Cell{ch, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  device_->Put(row_, column_, cell);
  if (++column_ > kConsoleColumns) AdvanceRow();
}

void Console::AdvanceRow() {
  column_ = 1;
  bool scrolled = false;
  if (row_ == windowLast_) {
    auto first = cells_.begin() + static_cast<std::ptrdiff_t>(windowFirst_ - 1) * kConsoleColumns;
    auto last = cells_.begin() + static_cast<std::ptrdiff_t>(windowLast_) * kConsoleColumns;
    std::copy(first + kConsoleColumns, last, first);
    std::fill(last - kConsoleColumns, last,
              Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
    scrolled = true;
  } else if (row_ < rows_) {
    ++row_;
  }
  device_->NewRow(row_, scrolled, foreground_, background_);
}

int Console::CursorRow() const { return row_; }
int Console::CursorColumn() const { return column_; }

void Console::MoveCursor(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, kConsoleColumns);
  device_->MoveCursor(row_, column_);
}

void Console::SetColours(int foreground, int background) {
  foreground_ = ClampColour(foreground);
  background_ = ClampColour(background);
}
void Console::SetForeground(int colour) { foreground_ = ClampColour(colour); }
void Console::SetBackground(int colour) { background_ = ClampColour(colour); }
void Console::SetBorder(int /*colour*/) {}  // a terminal has no border
int Console::Foreground() const { return foreground_; }
int Console::Background() const { return background_; }

void Console::SetTextWindow(int first, int last) {
  windowFirst_ = std::clamp(first, 1, rows_);
  windowLast_ = std::clamp(last, windowFirst_, rows_);
  device_->SetTextWindow(windowFirst_, windowLast_, row_, column_);
}

void Console::ClearScreen() {
  ClearRows(windowFirst_, windowLast_);
  MoveCursor(windowFirst_, 1);
}

void Console::ClearRows(int first, int last) {
  first = std::clamp(first, 1, rows_);
  last = std::clamp(last, first, rows_);
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(first - 1) * kConsoleColumns,
            cells_.begin() + static_cast<std::ptrdiff_t>(last) * kConsoleColumns,
            Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
  device_->ClearRows(first, last, foreground_, background_);
  device_->MoveCursor(row_, column_);
}

void Console::ShowCursor(bool visible) {
  cursorVisible_ = visible;
  device_->ShowCursor(visible);
}

void Console::SetBlockCursor(bool block) {
  blockCursor_ = block;
  device_->SetBlockCursor(block);
}

bool Console::CursorVisible() const { return cursorVisible_; }
void Console::Beep() { device_->Beep(); }

const Cell& Console::CellAt(int row, int column) const {
  row = std::clamp(row, 1, rows_);
  column = std::clamp(column, 1, kConsoleColumns);
  return cells_[static_cast<std::size_t>(row - 1) * kConsoleColumns + (column - 1)];
}

std::string Console::RowText(int row) const {
  std::string text(kConsoleColumns, ' ');
  if (row < 1 || row > rows_) return text;
  for (int column = 1; column <= kConsoleColumns; ++column) {
    text[column - 1] = CellAt(row, column).ch;
  }
  return text;
}

Key Console::WaitKey() {
  device_->Flush();
  return device_->WaitKey();
}

std::optional<Key> Console::PollKey() {
  device_->Flush();
  return device_->PollKey();
}

void Console::QueueKeys(const std::vector<Key>& keys) { device_->QueueKeys(keys); }

void Console::QueueText(std::string_view cp437) {
  std::vector<Key> keys;
  for (char ch : cp437) {
    keys.push_back(CharKey(ch == '\n' ? kKeyReturn : static_cast<std::uint8_t>(ch)));
  }
  QueueKeys(keys);
}

std::string Console::Transcript() const { return device_->Transcript(); }
int Console::BeepCount() const { return device_->BeepCount(); }
void Console::Flush() { device_->Flush(); }

}  // namespace common
