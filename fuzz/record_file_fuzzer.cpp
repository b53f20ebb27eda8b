// Any bytes as an image file: the record reader on its lines in both
// formats, and both programs' loaders on the file, a raw image or a record
// file. A loaded image must keep its loaded range and its gaps inside the
// address space.
#include "common/console/console.h"
#include "common/host/files.h"
#include "common/host/program_end.h"
#include "common/instruction/memory_image.h"
#include "common/instruction/record_file.h"
#include "fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kFileName = "FUZZ.REC";

[[noreturn]] void Broken(const char* what, const common::MemoryImage& image) {
  fuzz::Finding(what, "start " + std::to_string(image.start) + ", length " +
                          std::to_string(image.fileLength) + ", " + std::to_string(image.gaps.size()) +
                          " gaps");
}

void CheckLoaded(const common::MemoryImage& image, std::size_t size, long top) {
  if (image.bytes.size() != size) Broken("image of the wrong size", image);
  if (image.fileLength == 0) return;
  const long last = static_cast<long>(image.start) + static_cast<long>(image.fileLength) - 1;
  if (image.start < 0 || last > top) Broken("loaded range outside the address space", image);
  // Between two gaps, and at both ends of the range, stands a loaded byte.
  long loaded = image.start;
  for (const common::AddressRange& gap : image.gaps) {
    if (gap.first <= loaded || gap.first > gap.last || gap.last >= last) {
      Broken("gap outside the loaded range or out of order", image);
    }
    loaded = gap.last + 1;
  }
}

void LoadMirva(int maxAddr) {
  auto console = common::VirtualConsole::Create();
  common::MemoryImage image;
  try {
    common::LoadBinaryMirva(*console, image, kFileName, 0, maxAddr);
  } catch (const common::ProgramEnd&) {
    return;
  }
  CheckLoaded(image, static_cast<std::size_t>(maxAddr) + 2, maxAddr);
}

void LoadPexo(int org) {
  auto console = common::VirtualConsole::Create();
  common::MemoryImage image;
  try {
    common::LoadBinaryPexo(*console, image, kFileName, org);
  } catch (const common::ProgramEnd&) {
    return;
  }
  CheckLoaded(image, common::kPexoSpace, common::kPexoSpace - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterWorkDirectory();
  const std::string_view bytes = fuzz::BytesOf(data, size);
  fuzz::WriteFile(kFileName, bytes);

  common::RecordFormatOf(bytes.substr(0, common::kRecordFileHeadLength));
  const std::optional<std::vector<std::string>> lines = common::ReadTextLines(kFileName);
  if (lines) {
    common::ReadRecords(common::RecordFormat::SRecords, *lines);
    common::ReadRecords(common::RecordFormat::IntelHex, *lines);
  }
  LoadMirva(0xFF);
  LoadMirva(0x7FFF);
  LoadPexo(0x101);
  return 0;
}
