// Placeholders until the console is built; each is removed as its real
// implementation lands.
#include <stdexcept>

#include "common/console/console.h"
#include "common/console/cp437.h"
#include "common/console/messages.h"

namespace common {
// Gives the console, code page and message functions definitions, so that code written against
// their headers links. Apart from the defaulted destructor each function throws std::logic_error,
// so a call stops at once instead of going on with an invented result. The empty ConsoleDevice
// completes that type ahead of the destructor. A function defined here must not be linked together
// with another definition of it, since a program may hold only one.
class ConsoleDevice {};
// Both factories throw, so no Console comes from here, and a test that begins by creating one ends
// at that call.
std::unique_ptr<Console> Console::CreateForHost() { throw std::logic_error("not built"); }
std::unique_ptr<Console> Console::CreateVirtual(int, bool) { throw std::logic_error("not built"); }
// The destructor must not throw like the rest: destructors are noexcept by default, and an
// exception leaving one ends the program through std::terminate.
Console::~Console() = default;
ConsoleBackend Console::Backend() const { throw std::logic_error("not built"); }
int Console::Rows() const { throw std::logic_error("not built"); }
bool Console::IsColourDisplay() const { throw std::logic_error("not built"); }
void Console::Write(std::string_view) { throw std::logic_error("not built"); }
void Console::LineEnd() { throw std::logic_error("not built"); }
void Console::WriteLine(std::string_view) { throw std::logic_error("not built"); }
int Console::CursorRow() const { throw std::logic_error("not built"); }
int Console::CursorColumn() const { throw std::logic_error("not built"); }
void Console::MoveCursor(int, int) { throw std::logic_error("not built"); }
void Console::SetColours(int, int) { throw std::logic_error("not built"); }
void Console::SetForeground(int) { throw std::logic_error("not built"); }
void Console::SetBackground(int) { throw std::logic_error("not built"); }
void Console::SetBorder(int) { throw std::logic_error("not built"); }
int Console::Foreground() const { throw std::logic_error("not built"); }
int Console::Background() const { throw std::logic_error("not built"); }
void Console::SetTextWindow(int, int) { throw std::logic_error("not built"); }
void Console::ClearScreen() { throw std::logic_error("not built"); }
void Console::ClearRows(int, int) { throw std::logic_error("not built"); }
void Console::ShowCursor(bool) { throw std::logic_error("not built"); }
void Console::SetBlockCursor(bool) { throw std::logic_error("not built"); }
bool Console::CursorVisible() const { throw std::logic_error("not built"); }
void Console::Beep() { throw std::logic_error("not built"); }
// The throw also spares a cell to refer to, which a returned reference would need.
const Cell& Console::CellAt(int, int) const { throw std::logic_error("not built"); }
std::string Console::RowText(int) const { throw std::logic_error("not built"); }
Key Console::WaitKey() { throw std::logic_error("not built"); }
// An empty optional would read as "no key typed" and could keep a polling loop running; the
// exception cannot be mistaken for that.
std::optional<Key> Console::PollKey() { throw std::logic_error("not built"); }
void Console::QueueKeys(const std::vector<Key>&) { throw std::logic_error("not built"); }
void Console::QueueText(std::string_view) { throw std::logic_error("not built"); }
std::string Console::Transcript() const { throw std::logic_error("not built"); }
// A returned 0 would pass for a real count of no beeps.
int Console::BeepCount() const { throw std::logic_error("not built"); }
void Console::Flush() { throw std::logic_error("not built"); }
std::string Cp437ToUtf8(std::string_view) { throw std::logic_error("not built"); }
std::string Utf8ToCp437(std::string_view) { throw std::logic_error("not built"); }
std::string UpperCase(std::string_view) { throw std::logic_error("not built"); }
std::string LowerCase(std::string_view) { throw std::logic_error("not built"); }
void PrintWrapped(Console&, std::string_view) { throw std::logic_error("not built"); }
// The header declares this [[noreturn]], so the body has to leave by an exception; returning would
// be undefined behaviour. It throws std::logic_error and not ProgramEnd, so a handler for
// ProgramEnd, such as the one in ReportExitCode, does not take it for a regular end.
void RunTimeErrorReport(Console&, int, std::int32_t) { throw std::logic_error("not built"); }
void PexoRunTimeErrorReport(Console&, int, std::int32_t, bool) { throw std::logic_error("not built"); }
}  // namespace common
