// The memory image and the loader that copies a raw binary file into it at
// the origin address, or places the data records of a record file.
#include "common/instruction/memory_image.h"

#include "common/console/messages.h"
#include "common/host/files.h"
#include "common/host/host_path.h"
#include "common/host/program_end.h"
#include "common/instruction/formatter.h"
#include "common/instruction/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <span>
#include <sys/stat.h>

namespace common {
namespace {

constexpr std::int64_t kPexoTop = kPexoSpace - 1;

[[noreturn]] void FailFileNotFound(Console& console, const std::string& fileName) {
  console.LineEnd();
  PrintWrapped(console, "Ich konnte die Datei " + fileName + " nicht finden!");
  throw ProgramEnd{kExitFailure};
}

// Hex as the messages print it: a negative value as its 32-bit pattern.
std::string Hex(std::int64_t value) {
  if (value < 0) return HexText(static_cast<std::int32_t>(value));
  char text[24];
  std::snprintf(text, sizeof text, "%" PRIX64, static_cast<std::uint64_t>(value));
  return text;
}

// The first sentence of both out-of-range messages.
std::string AttemptedRange(const std::string& fileName, std::int64_t org, std::int64_t length) {
  return "Es wurde versucht den Inhalt der Datei " + fileName + " in den Speicher " +
         "ab Adresse $" + Hex(org) + " bis $" + Hex(org + length - 1) + " zu laden. ";
}

[[noreturn]] void FailOutOfRangeMirva(Console& console, const std::string& fileName, std::int64_t org,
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

[[noreturn]] void FailOutOfRangePexo(Console& console, const std::string& fileName, std::int64_t org,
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
  const HostFile file = FindHostFile(fileName);
  if (!file.found) throw RunTimeError{RunTimeErrorNumber(file.error)};
  if (S_ISDIR(file.info.st_mode)) throw RunTimeError{RunTimeErrorNumber(EISDIR)};
  if (!S_ISREG(file.info.st_mode)) throw RunTimeError{RunTimeErrorNumber(ENOTSUP)};
  return static_cast<std::int64_t>(file.info.st_size);
}

// Copies the file to org. Should the file have grown since its length was
// taken, only the checked length is copied.
void CopyFile(MemoryImage& image, const std::string& fileName, int org, std::int64_t length) {
  const std::span<std::uint8_t> place(image.bytes.data() + org, static_cast<std::size_t>(length));
  image.fileLength = static_cast<std::uint32_t>(ReadBinaryFileInto(fileName, place));
}

std::string FaultText(RecordFormat format, RecordFault fault) {
  switch (fault) {
    case RecordFault::Syntax:
      return format == RecordFormat::SRecords ? "Die Zeile ist kein gueltiger S-Record."
                                              : "Die Zeile ist kein gueltiger Intel-HEX-Datensatz.";
    case RecordFault::Checksum:
      return "Die Pruefsumme des Datensatzes stimmt nicht.";
    case RecordFault::Length:
      return "Die Laenge des Datensatzes stimmt nicht.";
  }
  return {};
}

[[noreturn]] void FailBadRecord(Console& console, const std::string& fileName, RecordFormat format,
                                const RecordFailure& failure) {
  console.LineEnd();
  PrintWrapped(console, "Fehler in Zeile " + std::to_string(failure.line) + " der Datei " +
                            fileName + ": " + FaultText(format, failure.fault));
  throw ProgramEnd{kExitFailure};
}

// The format of a record file; nothing for a raw image. A file that cannot
// be read goes the raw image's way, which reports that as it always did.
std::optional<RecordFormat> RecordFormatOfFile(const std::string& fileName) {
  std::vector<std::uint8_t> head;
  try {
    head = ReadBinaryFileStart(fileName, kRecordFileHeadLength);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
  return RecordFormatOf(std::string_view(reinterpret_cast<const char*>(head.data()), head.size()));
}

// The records of a record file; a bad record ends the program.
RecordContents RecordsOf(Console& console, const std::string& fileName, RecordFormat format) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(fileName);
  if (!lines) FailFileNotFound(console, fileName);
  RecordContents contents = ReadRecords(format, *lines);
  if (contents.failure) FailBadRecord(console, fileName, format, *contents.failure);
  return contents;
}

// From the lowest to the highest address that the data give.
struct Span {
  std::uint64_t first = 0;
  std::uint64_t length = 0;  // 0: the data give no address
};

Span SpanOf(const std::vector<RecordData>& data) {
  std::uint64_t first = UINT64_MAX;
  std::uint64_t last = 0;
  for (const RecordData& record : data) {
    if (record.bytes.empty()) continue;
    first = std::min(first, record.address);
    last = std::max(last, record.address + record.bytes.size() - 1);
  }
  return first > last ? Span{} : Span{first, last - first + 1};
}

// Places the data, whose span lies inside the image, and notes the gaps.
void PlaceRecords(MemoryImage& image, const std::vector<RecordData>& data, Span span) {
  std::vector<bool> given(span.length, false);
  for (const RecordData& record : data) {
    // A record without data gives no address: it may lie anywhere, outside the span too.
    if (record.bytes.empty()) continue;
    std::copy(record.bytes.begin(), record.bytes.end(), image.bytes.begin() + record.address);
    std::fill_n(given.begin() + (record.address - span.first), record.bytes.size(), true);
  }
  image.start = static_cast<std::int32_t>(span.first);
  image.fileLength = static_cast<std::uint32_t>(span.length);
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i]) continue;
    const std::size_t gapStart = i;
    while (i + 1 < given.size() && !given[i + 1]) ++i;
    image.gaps.push_back({static_cast<int>(span.first + gapStart), static_cast<int>(span.first + i)});
  }
}

// Loads a record file whose addresses end at `top` at most; false for a raw
// image. `outOfRange` ends the program with the range message.
bool LoadRecordFile(Console& console, MemoryImage& image, const std::string& fileName,
                    std::int64_t top,
                    const std::function<void(std::int64_t first, std::int64_t length)>& outOfRange) {
  const std::optional<RecordFormat> format = RecordFormatOfFile(fileName);
  if (!format) return false;
  const RecordContents records = RecordsOf(console, fileName, *format);
  const Span span = SpanOf(records.data);
  if (span.length > 0 && span.first + span.length - 1 > static_cast<std::uint64_t>(top)) {
    outOfRange(static_cast<std::int64_t>(span.first), static_cast<std::int64_t>(span.length));
  }
  PlaceRecords(image, records.data, span);
  image.endRecordMissing = !records.endsWithEndRecord;
  return true;
}

void ClearImage(MemoryImage& image, std::size_t size, int org) {
  image.bytes.assign(size, 0);
  image.start = org;
  image.fileLength = 0;
  image.gaps.clear();
  image.endRecordMissing = false;
}

}  // namespace

void LoadBinaryMirva(Console& console, MemoryImage& image, const std::string& fileName, int org,
                     int maxAddr) {
  ClearImage(image, static_cast<std::size_t>(std::max(maxAddr + 2, 0)), org);
  if (!FileExists(fileName)) FailFileNotFound(console, fileName);
  const auto outOfRange = [&](std::int64_t first, std::int64_t length) {
    FailOutOfRangeMirva(console, fileName, first, length, maxAddr);
  };
  if (LoadRecordFile(console, image, fileName, maxAddr, outOfRange)) return;
  const std::int64_t length = FileLength(fileName);
  const std::int64_t spaceSize = static_cast<std::int64_t>(maxAddr) + 1;
  if (org < 0 || length > spaceSize || org + length > spaceSize) {
    FailOutOfRangeMirva(console, fileName, org, length, maxAddr);
  }
  CopyFile(image, fileName, org, length);
}

void LoadBinaryPexo(Console& console, MemoryImage& image, const std::string& fileName, int org) {
  ClearImage(image, kPexoSpace, org);
  if (!FileExists(fileName)) FailFileNotFound(console, fileName);
  const auto outOfRange = [&](std::int64_t first, std::int64_t length) {
    FailOutOfRangePexo(console, fileName, first, length);
  };
  if (LoadRecordFile(console, image, fileName, kPexoTop, outOfRange)) return;
  const std::int64_t length = FileLength(fileName);
  if (org < 0 || org > kPexoTop || org + length - 1 > kPexoTop) {
    FailOutOfRangePexo(console, fileName, org, length);
  }
  CopyFile(image, fileName, org, length);
}

}  // namespace common
