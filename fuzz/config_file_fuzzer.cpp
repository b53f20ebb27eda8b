// Any bytes as a configuration file, read by the configuration reader with
// a small image at hand (IMAGE.BIN, and the same as IMAGE.S19 and IMAGE.HEX
// with a gap) and the mnemonic file beside the program. An input of odd
// length is read on a console of 50 rows, where the debug mode may start.
// What the reader leaves for the analysis must lie inside its tables.
#include "common/console/console.h"
#include "common/host/program_end.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/mirva_run.h"
#include "fuzz/record_writer.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/config/config_reader.h"
#include "mirva/debug/debug_screens.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

void WriteImages() {
  std::string image;
  for (int i = 0; i < 256; ++i) image += static_cast<char>(i * 37 + 11);
  fuzz::WriteFile("IMAGE.BIN", image);
  fuzz::WriteFile("IMAGE.S19", fuzz::RecordText(fuzz::RecordKind::SRecords, image, 0x100, 0x140, 0x15f));
  fuzz::WriteFile("IMAGE.HEX", fuzz::RecordText(fuzz::RecordKind::IntelHex, image, 0x10, 0x20, 0x20));
}

void CheckState(const mirva::MirvaState& state, const common::VirtualConsole& console) {
  const std::size_t size = static_cast<std::size_t>(state.settings.maxAddr) + 2;
  if (state.image.bytes.size() != size || state.attributes.size() != size ||
      state.bitUse.size() != size || state.xrefs.size() != size) {
    fuzz::Finding("tables of the wrong size after reading", console);
  }
  for (const auto& [address, name] : state.names) {
    if (address < 0 || static_cast<std::size_t>(address) >= size || name.empty()) {
      fuzz::Finding("a name outside the tables, or an empty one, after reading", console);
    }
  }
  if (state.addressTop < -1 || state.addressTop > mirva::kAddressStackTop ||
      state.warningTop < -1 || state.warningTop > mirva::kWarningStackTop) {
    fuzz::Finding("a stack top outside its stack after reading", console);
  }
  for (int i = 0; i <= state.addressTop; ++i) {
    const int address = state.addressStack[static_cast<std::size_t>(i)];
    if (address < 0 || address > state.settings.maxAddr) {
      fuzz::Finding("a start address outside the address space after reading", console);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::EnterWorkDirectory(), WriteImages(), true);
  (void)ready;
  const std::string_view bytes = fuzz::BytesOf(data, size);
  if (fuzz::NamesHostTree(bytes)) return -1;
  fuzz::WriteFile("FUZZ.CFG", bytes);

  auto console = common::VirtualConsole::Create(size % 2 == 0 ? 25 : 50);
  mirva::MirvaState state(*console);
  mirva::DebugScreens debug;
  try {
    mirva::ReadConfiguration(state, "FUZZ.CFG", "MIRVA.EXE", &debug);
  } catch (const common::ProgramEnd&) {
    fuzz::CheckNoInternalError(*console, bytes);
    return 0;
  } catch (const common::RunTimeError&) {
    return 0;
  } catch (const mirva::AnalysisAbort&) {
    // A full address stack: the run ends the program with its exit code.
    return 0;
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("exception escaped the reader: ") + error.what(), *console);
  }
  CheckState(state, *console);
  return 0;
}
