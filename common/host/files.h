// DOS file names on the host file system: names are CP437, "\" and "/" both
// separate directories, and each component is matched without regard to case.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace common {

// Whole file as CP437 text lines (CR LF, CR or LF end a line). Nothing when
// the file cannot be opened; a read failure throws RunTimeError.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view dosName);
// Whole file as one text, as ReadTextLines reads it; SplitTextLines gives its
// lines as views into it.
std::optional<std::string> ReadTextFile(std::string_view dosName);
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Whole file as bytes; throws RunTimeError when it cannot be read.
std::vector<std::uint8_t> ReadBinaryFile(std::string_view dosName);
// The first maxBytes bytes of a file (all of a shorter one); throws as above.
std::vector<std::uint8_t> ReadBinaryFileStart(std::string_view dosName, std::size_t maxBytes);
// As many bytes of the file as `into` holds (all of a shorter one), read
// into it; the count read. Throws as above.
std::size_t ReadBinaryFileInto(std::string_view dosName, std::span<std::uint8_t> into);

// Whether a file of this name can be written: an existing device or pipe is
// written to directly; any other name needs a directory that exists and takes
// new files, as the file is written under a temporary name beside it (beside
// the file a link points to).
bool DirectoryTakesFile(std::string_view dosName);

// Whether both names reach one file, also through other names or links; two
// names of files that do not exist yet are the same when they would create
// the same entry.
bool SameFile(std::string_view dosName, std::string_view otherDosName);

// The end of every line of a text file written.
inline constexpr std::string_view kLineEnd = "\r\n";

// Calls `line` with each line of `lines`, which end in kLineEnd (the last
// one may end without it), without its end.
template <typename LineFunction>
void ForEachEndedLine(std::string_view lines, LineFunction&& line) {
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find(kLineEnd), lines.size());
    line(lines.substr(0, end));
    lines.remove_prefix(std::min(end + kLineEnd.size(), lines.size()));
  }
}

// A text file written line by line with CR LF line ends, in large chunks.
// The lines go to a temporary file NAME.<pid>.tmp beside the target, which
// Close() renames into place, so the previous file stays as it was until the
// new one is complete; a writer destroyed before Close() (a break, a failure)
// removes its temporary file, and one left behind by a process that no longer
// runs is removed when its target is written again. A regular file is never
// written in place: where no temporary file can be made, the writer fails. A
// name that is a device or a pipe is written to directly. Every failure to
// create or write throws RunTimeError with the number of the failure (disk
// full 61, path not found 76, permission denied 70, a directory 75, ...).
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string_view dosName);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // In line, as a listing writes every line through them.
  void WriteLine(std::string_view cp437) {
    char* const out = LineRoom(cp437.size());
    if (!cp437.empty()) std::memcpy(out, cp437.data(), cp437.size());
    EndLine(cp437.size());
  }
  // A line laid out in place: room for `length` characters, good until the
  // next call; EndLine then writes the first `kept` of them (at most
  // `length`) as WriteLine writes a line. A room not ended writes nothing.
  char* LineRoom(std::size_t length) {
    if (buffered_ + length + kLineEnd.size() > room_) MakeRoom(length);
    return buffer_.get() + buffered_;
  }
  void EndLine(std::size_t kept) {
    std::memcpy(buffer_.get() + buffered_ + kept, kLineEnd.data(), kLineEnd.size());
    buffered_ += kept + kLineEnd.size();
    if (buffered_ >= kWriteChunk) WriteBuffer();
  }
  // Lines that carry their line ends already, written as WriteLine writes
  // each.
  void WriteEndedLines(std::string_view lines);
  void Close();  // flushes and renames; reports a failed flush like a failed write

 private:
  // Lines are collected and written in chunks of this size.
  static constexpr std::size_t kWriteChunk = 64 * 1024;
  // The room beyond a chunk for the line that fills it; a longer line gets
  // room of its own.
  static constexpr std::size_t kLineRoom = 4096;
  // Room for a line of `length` characters and its end after the lines
  // buffered; a closed writer has none and fails.
  void MakeRoom(std::size_t length);
  void WriteBuffer();
  void OpenDevice();
  // 0, or the errno of the failed create.
  int CreateTemporaryFile(const std::string& target, mode_t mode);
  void RemoveTemporaryFile() noexcept;

  std::string targetPath_;     // host path the finished file gets
  std::string temporaryPath_;  // empty when writing straight to the target
  std::FILE* file_ = nullptr;
  // The lines not yet written: `buffered_` bytes in room for `room_`; no
  // room once closed.
  std::unique_ptr<char[]> buffer_;
  std::size_t buffered_ = 0;
  std::size_t room_ = 0;
};

// Removes the temporary files of the writers of the target (a host path)
// whose processes no longer run.
void RemoveStaleTemporaryFiles(const std::string& targetHostPath);

// Run-time error number for an errno value of a file operation: the nearest
// row of the table; "Internal error" only for a fault of the program itself.
int RunTimeErrorNumber(int errnoValue);

}  // namespace common
