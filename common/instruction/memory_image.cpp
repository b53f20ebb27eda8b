// The memory image and the loader that copies a raw binary file into it at
// the origin address.
#include "common/instruction/memory_image.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/console/messages.h"
#include "common/host/files.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"

namespace common {
namespace {

constexpr std::int64_t kPexoTop = kPexoSpace - 1;

[[noreturn]] void FailFileNotFound(Console& console, const std::string& fileName) {
  console.LineEnd();
  PrintWrapped(console, "Ich konnte die Datei " + fileName + " nicht finden!");
  throw ProgramEnd{kExitFailure};
}

// Hex of a 32-bit value as the messages print it.
std::string Hex(std::int64_t value) { return HexText(static_cast<std::int32_t>(value)); }

// The first sentence of both out-of-range messages.
std::string AttemptedRange(const std::string& fileName, int org, std::int64_t length) {
  return "Es wurde versucht den Inhalt der Datei " + fileName + " in den Speicher " +
         "ab Adresse $" + Hex(org) + " bis $" + Hex(org + length - 1) + " zu laden. ";
}

[[noreturn]] void FailOutOfRangeMirva(Console& console, const std::string& fileName, int org,
                                      std::int64_t length, int maxAddr) {
  console.LineEnd();
  PrintWrapped(console, AttemptedRange(fileName, org, length) +
                            "Dieser Bereich liegt ausserhalb des gueltigen Adressraums der an " +
                            "Adresse $0 beginnt und bis Adresse $" + Hex(maxAddr) + " reicht. " +
                            "Bitte die Groesse der Datei (" + std::to_string(length) +
                            "), deren Offset im " + "Speicher (Org=$" + Hex(org) +
                            ") und die Groesse des Adressraums " + "(MaxAddr) ueberpruefen.");
  throw ProgramEnd{kExitFailure};
}

[[noreturn]] void FailOutOfRangePexo(Console& console, const std::string& fileName, int org,
                                     std::int64_t length) {
  console.LineEnd();
  PrintWrapped(console, AttemptedRange(fileName, org, length) +
                            "Dieser Bereich liegt ausserhalb des gueltigen Adressraums der an " +
                            "Adresse $0 beginnt und bis Adresse $7fff reicht. " +
                            "Bitte die Groesse der Datei (" + std::to_string(length) +
                            ") und deren Offset im " + "Speicher (Org=$" + Hex(org) +
                            ") ueberpruefen.");
  throw ProgramEnd{kExitFailure};
}

// The length of an existing file, taken before it is read so that a file
// far too large for the address space is never read at all.
std::int64_t FileLength(const std::string& fileName) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(HostPath(fileName), error);
  if (error) throw RunTimeError{RunTimeErrorNumber(error.value())};
  return static_cast<std::int64_t>(size);
}

// Copies the file to org. Should the file have grown since its length was
// taken, only the checked length is copied.
void CopyFile(MemoryImage& image, const std::string& fileName, int org, std::int64_t length) {
  const std::vector<std::uint8_t> bytes = ReadBinaryFile(fileName);
  const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(length));
  std::copy_n(bytes.begin(), count, image.bytes.begin() + org);
  image.fileLength = static_cast<std::uint32_t>(count);
}

}  // namespace

std::uint8_t ImageByte(const MemoryImage& image, long address) {
  if (address < 0 || static_cast<std::size_t>(address) >= image.bytes.size()) return 0;
  return image.bytes[static_cast<std::size_t>(address)];
}

void LoadBinaryMirva(Console& console, MemoryImage& image, const std::string& fileName, int org,
                     int maxAddr) {
  image.bytes.assign(static_cast<std::size_t>(std::max(maxAddr + 2, 0)), 0);
  image.fileLength = 0;
  if (!FileExists(fileName)) FailFileNotFound(console, fileName);
  const std::int64_t length = FileLength(fileName);
  const std::int64_t spaceSize = static_cast<std::int64_t>(maxAddr) + 1;
  if (org < 0 || length > spaceSize || org + length > spaceSize) {
    FailOutOfRangeMirva(console, fileName, org, length, maxAddr);
  }
  CopyFile(image, fileName, org, length);
}

void LoadBinaryPexo(Console& console, MemoryImage& image, const std::string& fileName, int org) {
  image.bytes.assign(kPexoSpace, 0);
  image.fileLength = 0;
  if (!FileExists(fileName)) FailFileNotFound(console, fileName);
  const std::int64_t length = FileLength(fileName);
  if (org < 0 || org > kPexoTop || org + length - 1 > kPexoTop) {
    FailOutOfRangePexo(console, fileName, org, length);
  }
  CopyFile(image, fileName, org, length);
}

}  // namespace common
