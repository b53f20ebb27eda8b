// The console model shared by all backends: cells, cursor, colours and the
// text window, with the DOS rule that writing the 80th column moves the
// cursor to the next row at once.
#include "common/console/console.h"

#include "common/console/console_device.h"

#include <algorithm>

namespace common {
namespace {

// Keeps the screen as a grid of cells with a cursor, colours and a text window, and tells the
// attached device what changed on it. Text at the cursor goes through Write, which fills cells,
// reports them as a run and leaves row changes to AdvanceRow; WriteAt goes round the cursor.
// Positions are clamped or cut before they index the grid, which does no range checks itself. The
// frame depth decides whether a key wait, a poll or a flush sends held output.
int ClampColour(int colour) { return std::clamp(colour, 0, 15); }

}  // namespace

void CellGrid::FillRows(int first, int last, const Cell& cell) {
  // Rows are 1-based and last is included, so rows 2..3 are the cells 80 to 239.
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(first - 1) * kConsoleColumns,
            cells_.begin() + static_cast<std::ptrdiff_t>(last) * kConsoleColumns, cell);
}

void CellGrid::ScrollUp(int first, int last, const Cell& blank) {
  auto from = cells_.begin() + static_cast<std::ptrdiff_t>(first - 1) * kConsoleColumns;
  auto to = cells_.begin() + static_cast<std::ptrdiff_t>(last) * kConsoleColumns;
  // The target lies before the source, so a forward std::copy is right although they overlap. With
  // first == last nothing is copied and only the fill acts.
  std::copy(from + kConsoleColumns, to, from);
  std::fill(to - kConsoleColumns, to, blank);
}

Console::Console(std::unique_ptr<ConsoleDevice> device, ConsoleBackend backend, int rows,
                 bool colour, int columns)
    : device_(std::move(device)),
      backend_(backend),
      rows_(std::max(rows, 1)),
      columns_(columns),
      colour_(colour),
      cells_(rows_, Cell{}),
      windowLast_(rows_) {
  // Attached first, because the device reads the model through this pointer. The position it
  // reports is clamped, since Write indexes the grid with row_ and column_ unchecked.
  device_->Attach(*this);
  const auto [row, column] = device_->InitialCursor();
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, kConsoleColumns);
}

Console::~Console() {
  // A frame still open here is presented once, however deep the nesting, so that its changes are
  // not dropped.
  if (frameDepth_ > 0) device_->PresentFrame();
  device_->Flush();
  device_.reset();  // the device may read the model while it ends
}

ConsoleBackend Console::Backend() const { return backend_; }
int Console::Rows() const { return rows_; }
int Console::Columns() const { return columns_; }
bool Console::IsColourDisplay() const { return colour_; }

Cell Console::Blank() const { return MakeCell(' ', foreground_, background_); }

// The characters up to a line end or the end of the row go into the model
// together and reach the device as one run.
void Console::Write(std::string_view text) {
  std::size_t next = 0;
  while (next < text.size()) {
    if (text[next] == '\n') {
      AdvanceRow();
      ++next;
      continue;
    }
    // The room includes the cursor's own cell: at column 78 it is 3, so "abcde" gives the run
    // "abc", a wrap, then "de" from column 1. A run has at least one character, because a line end
    // at its start was handled above.
    const std::size_t room = static_cast<std::size_t>(kConsoleColumns - column_ + 1);
    const std::size_t rest = std::min(room, text.size() - next);
    const std::size_t lineEnd = text.substr(next, rest).find('\n');
    const std::size_t count = lineEnd == std::string_view::npos ? rest : lineEnd;
    Cell* cell = &cells_.At(row_, column_);
    for (std::size_t k = 0; k < count; ++k) cell[k] = MakeCell(text[next + k], foreground_, background_);
    const int first = column_;
    const int last = first + static_cast<int>(count) - 1;
    // The cells must be filled before this call, as the default PutRun reads them back from the
    // model.
    device_->PutRun(row_, first, last);
    next += count;
    column_ = last + 1;
    if (column_ > kConsoleColumns) AdvanceRow();
  }
}

void Console::LineEnd() { AdvanceRow(); }

void Console::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void Console::AdvanceRow() {
  // On the window's last row the window scrolls and the cursor stays; on the screen's last row
  // below the window nothing scrolls and later text overwrites that row; elsewhere the cursor goes
  // down. With window 2..4 of 6 rows, row 4 scrolls, row 6 stays and row 5 leads to 6.
  const bool scrolls = row_ == windowLast_;
  const int next = scrolls || row_ == rows_ ? row_ : row_ + 1;
  device_->EndRow(row_, next, scrolls, foreground_, background_);
  if (scrolls) cells_.ScrollUp(windowFirst_, windowLast_, Blank());
  row_ = next;
  column_ = 1;
}

void Console::WriteAt(int row, int column, std::string_view text, int foreground, int background) {
  if (row < 1 || row > rows_) return;
  const int fg = ClampColour(foreground);
  const int bg = ClampColour(background);
  for (char ch : text) {
    if (column > kConsoleColumns) break;
    // Characters left of the screen are skipped but still count: "12c" from column -1 puts only
    // the c, in column 1.
    if (column >= 1) {
      Cell& cell = cells_.At(row, column);
      cell = MakeCell(ch, fg, bg);
      device_->PutAt(row, column, cell);
    }
    ++column;
  }
}

int Console::CursorRow() const { return row_; }
int Console::CursorColumn() const { return column_; }

void Console::MoveCursor(int row, int column) {
  // The limits are those of the screen and not of the text window, so the cursor may stand outside
  // the window.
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
  // Clamping against the new first row keeps at least one row in the window: (5, 2) on 25 rows
  // becomes 5..5. The cursor is not moved into it.
  windowLast_ = std::clamp(last, windowFirst_, rows_);
  device_->SetTextWindow(windowFirst_, windowLast_, row_, column_);
}

int Console::TextWindowFirst() const { return windowFirst_; }
int Console::TextWindowLast() const { return windowLast_; }

void Console::ClearScreen() {
  ClearRows(windowFirst_, windowLast_);
  MoveCursor(windowFirst_, 1);
}

void Console::ClearRows(int first, int last) {
  first = std::clamp(first, 1, rows_);
  last = std::clamp(last, first, rows_);
  cells_.FillRows(first, last, Blank());
  device_->ClearRows(first, last, foreground_, background_);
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
bool Console::BlockCursor() const { return blockCursor_; }
void Console::Beep() { device_->Beep(); }

const Cell& Console::CellAt(int row, int column) const {
  // A position outside the screen gives the nearest edge cell, whereas RowText gives spaces for
  // such a row.
  row = std::clamp(row, 1, rows_);
  column = std::clamp(column, 1, kConsoleColumns);
  return cells_.At(row, column);
}

std::string Console::RowText(int row) const {
  std::string text(kConsoleColumns, ' ');
  if (row < 1 || row > rows_) return text;
  for (int column = 1; column <= kConsoleColumns; ++column) {
    text[column - 1] = CellAt(row, column).ch;
  }
  return text;
}

void Console::BeginFrame() {
  if (frameDepth_++ == 0) device_->BeginFrame();
}

void Console::PresentFrame() {
  // Without this test an unmatched call would make the depth negative, and the next BeginFrame
  // would not reach the device.
  if (frameDepth_ == 0) return;
  if (--frameDepth_ == 0) device_->PresentFrame();
}

Key Console::WaitKey() {
  if (frameDepth_ > 0) {
    // Only the device's frame is closed and reopened; frameDepth_ stays, so the caller's own
    // PresentFrame still ends the frame.
    device_->PresentFrame();
    device_->BeginFrame();
  } else {
    device_->Flush();
  }
  return device_->WaitKey();
}

std::optional<Key> Console::PollKey() {
  if (frameDepth_ == 0) device_->FlushFinished();
  return device_->PollKey();
}

void Console::SetResizeNotice(bool on) { device_->SetResizeNotice(on); }
void Console::ClearScreenAtSignalEnd() { device_->ClearScreenAtSignalEnd(); }

std::pair<int, int> Console::TerminalSize() {
  return device_->CurrentSize().value_or(std::make_pair(rows_, columns_));
}

void Console::Resize(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = columns;
  // The old cells are gone after this, so a caller who needs them must copy them before. column_
  // stays valid because the grid has 80 columns whatever columns_ says.
  cells_ = CellGrid(rows_, Blank());
  windowFirst_ = 1;
  windowLast_ = rows_;
  row_ = std::min(row_, rows_);
  device_->Resize(rows_, columns_);
}

void Console::Flush() {
  // Inside a frame the request is ignored, and the output waits for PresentFrame or a key wait.
  if (frameDepth_ == 0) device_->Flush();
}

}  // namespace common
