// Which backend a console gets: the terminal when stdout is one, else the
// plain stream; and the terminal backend on a byte sink for tests.
#include "common/console/console.h"

#include "common/console/host_keyboard.h"
#include "common/console/stream_device.h"
#include "common/console/terminal_device.h"
#include "common/console/terminal_guard.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace common {
namespace {

// Puts a console together from a device, a backend kind and a size. CreateForHost looks at stdout
// alone: if it is no terminal, the console gets the stream device, 25 rows and no colour.
// Otherwise it measures the terminal, then makes the guard, the keyboard that uses it and the
// device that takes both over, in that order.
constexpr int kStreamRows = 25;

winsize HostTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
  // Each missing value is replaced on its own, also after a failed call: 0 rows by 120 columns
  // becomes 25 by 120.
  if (size.ws_row == 0) size.ws_row = kStreamRows;
  if (size.ws_col == 0) size.ws_col = kConsoleColumns;
  return size;
}

}  // namespace

std::unique_ptr<Console> Console::CreateForHost() {
  if (!isatty(STDOUT_FILENO)) {
    return std::unique_ptr<Console>(
        new Console(CreateStreamDevice(), ConsoleBackend::Stream, kStreamRows, false));
  }
  const winsize size = HostTerminalSize();
  auto guard = std::make_unique<TerminalGuard>();
  guard->WatchResize();
  // A terminal keyboard keeps a reference to the guard. Moving the unique_ptr below hands over
  // ownership but leaves the guard at its address, so the reference stays valid.
  auto keyboard = HostKeyboard::Create(*guard);
  auto device = CreateTerminalDevice(
      size.ws_row, [](std::string_view bytes) { WriteToStdout(bytes.data(), bytes.size()); },
      std::move(guard), std::move(keyboard), [] {
        // Measured anew at each call, since the size captured at the start is out of date after a
        // resize.
        const winsize now = HostTerminalSize();
        return std::make_pair(static_cast<int>(now.ws_row), static_cast<int>(now.ws_col));
      });
  return std::unique_ptr<Console>(
      new Console(std::move(device), ConsoleBackend::Terminal, size.ws_row, true, size.ws_col));
}

std::unique_ptr<Console> CreateTerminalConsoleForTest(int rows, int columns,
                                                      std::function<void(std::string_view)> sink,
                                                      std::vector<Key> keys) {
  auto device = CreateTerminalDevice(rows, std::move(sink), nullptr,
                                     CreateListedKeyboard(std::move(keys)));
  return std::unique_ptr<Console>(
      new Console(std::move(device), ConsoleBackend::Terminal, rows, true, columns));
}

}  // namespace common
