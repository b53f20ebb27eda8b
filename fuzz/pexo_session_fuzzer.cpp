// A PEXO session from any bytes: the first byte picks the screen (rows,
// columns, the virtual console or the terminal backend writing to nowhere),
// the bytes up to the first line end are the command tail, and the rest is
// what the terminal sends, decoded into keys; a NUL byte stands for a change
// of the terminal's size (on the virtual console to the size the next byte
// picks: 1 to 64 rows, 40 or 80 columns). When the keys run out, waiting for
// a key gives ESC and the session ends. T.SYM holds symbols for --symbols.
#include "common/console/console.h"
#include "common/console/key_decoder.h"
#include "common/host/program_end.h"
#include "fuzz/fuzz_support.h"
#include "pexo/viewer/command_loop.h"
#include "pexo/viewer/startup.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every opcode once with two operand bytes after it as T.BIN, and a few
// instructions up to the end of the address space as T.S19.
void WriteImages() {
  std::string image;
  for (int opcode = 0; opcode < 256; ++opcode) {
    image += static_cast<char>(opcode);
    image += static_cast<char>(opcode * 7 + 3);
    image += static_cast<char>(opcode * 13 + 5);
  }
  fuzz::WriteFile("T.BIN", image);
  fuzz::WriteFile("T.S19",
                  "S007000054455354B8\n"
                  "S1127FF1A6FFB710CD7FF126FA200281C6FFFF4D\n"
                  "S9030000FC\n");
  // Symbols for --symbols, of every form, on code, operands and the top.
  fuzz::WriteFile("T.SYM",
                  "start = $0000\r\nloop EQU 0x0103\r\nput .equ 10Ah\r\nGET: equ 266\r\n"
                  "top = $7fff\r\nlong_name_of_thirty_one_chars_ = $0010\r\nhigh = $ffff\r\n");
}

// The keys, and for each change of the size the size it picks.
struct Keys {
  std::vector<common::Key> keys;
  std::vector<std::pair<int, int>> sizes;
};

Keys KeysOf(std::string_view bytes) {
  Keys input;
  std::vector<common::Key>& keys = input.keys;
  while (!bytes.empty()) {
    if (bytes.front() == '\0') {
      keys.push_back(common::SpecialKey(common::kScanResize));
      bytes.remove_prefix(1);
      const auto pick = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes.front());
      if (!bytes.empty()) bytes.remove_prefix(1);
      input.sizes.emplace_back(1 + pick % 64, (pick & 0x80) != 0 ? 40 : 80);
      continue;
    }
    constexpr auto kAlt = common::EscapePrefix::Alt;  // the keys of a terminal
    common::DecodedKey decoded = common::DecodeKey(bytes, false, kAlt);
    if (decoded.status == common::DecodedKey::Status::NeedMore) {
      decoded = common::DecodeKey(bytes, true, kAlt);
    }
    if (decoded.length == 0 || decoded.length > bytes.size()) {
      fuzz::Finding("the key decoder took no bytes or more than it was given");
    }
    if (decoded.status == common::DecodedKey::Status::Key) keys.push_back(decoded.key);
    bytes.remove_prefix(decoded.length);
  }
  return input;
}

std::unique_ptr<common::Console> ConsoleFor(std::uint8_t screen, const Keys& input) {
  const int rows = 20 + (screen & 0x3F) % 40;
  const int columns = (screen & 0x80) != 0 ? 132 : 80;
  if ((screen & 0x40) != 0) {
    return common::CreateTerminalConsoleForTest(rows, columns, [](std::string_view) {}, input.keys);
  }
  auto console = common::VirtualConsole::Create(rows, true, columns);
  std::size_t size = 0;
  for (const common::Key& key : input.keys) {
    if (key == common::SpecialKey(common::kScanResize)) {
      const auto [newRows, newColumns] = input.sizes[size++];
      console->QueueResize(newRows, newColumns);
    } else {
      console->QueueKeys({key});
    }
  }
  return console;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::EnterWorkDirectory(), WriteImages(), true);
  (void)ready;
  std::string_view bytes = fuzz::BytesOf(data, size);
  if (bytes.empty() || fuzz::NamesHostTree(bytes)) return -1;
  const std::uint8_t screen = static_cast<std::uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  const std::size_t lineEnd = bytes.find('\n');
  const std::string_view tail = bytes.substr(0, lineEnd);
  const std::string_view terminal = lineEnd == std::string_view::npos ? "" : bytes.substr(lineEnd + 1);

  std::unique_ptr<common::Console> console = ConsoleFor(screen, KeysOf(terminal));
  pexo::PexoState state(*console);
  try {
    pexo::StartPexo(state, tail, true);
    console->SetResizeNotice(true);
    pexo::RunCommandLoop(state);
  } catch (const common::ProgramEnd&) {
  } catch (const common::RunTimeError&) {
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("exception escaped the viewer: ") + error.what());
  }
  return 0;
}
