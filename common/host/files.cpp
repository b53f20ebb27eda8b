// Reading and writing files under DOS names, with host failures mapped to
// the numbers of the run-time error table.
#include "common/host/files.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/host/program_end.h"

namespace common {
namespace {

[[noreturn]] void ThrowErrno(int errnoValue) { throw RunTimeError{RunTimeErrorNumber(errnoValue)}; }

// When a file is created, a missing name can only be a missing directory.
[[noreturn]] void ThrowCreateErrno(int errnoValue) {
  throw RunTimeError{errnoValue == ENOENT ? kErrorPathNotFound : RunTimeErrorNumber(errnoValue)};
}

// The file up to `limit` bytes, or nothing when it cannot be opened as a
// regular file.
std::optional<std::string> ReadFileStart(std::string_view dosName, std::size_t limit,
                                         int& openErrno) {
  const std::string path = HostPath(dosName);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    openErrno = errno;
    return std::nullopt;
  }
  struct stat info{};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    openErrno = S_ISDIR(info.st_mode) ? ENOENT : errno;
    close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int readErrno = errno;
      close(fd);
      ThrowErrno(readErrno);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

std::optional<std::string> ReadWholeFile(std::string_view dosName, int& openErrno) {
  return ReadFileStart(dosName, std::numeric_limits<std::size_t>::max(), openErrno);
}

std::vector<std::uint8_t> BytesOrThrow(const std::optional<std::string>& bytes, int openErrno) {
  if (!bytes) ThrowErrno(openErrno);
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace

int RunTimeErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
      return kErrorDiskFull;
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrorPermissionDenied;
    case ENOMEM:
      return kErrorOutOfMemory;
    case ENOENT:
      return kErrorFileNotFound;
    default:
      return kErrorInternal;
  }
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view dosName) {
  int openErrno = 0;
  const std::optional<std::string> bytes = ReadWholeFile(dosName, openErrno);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    const char ch = (*bytes)[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(line);
      line.clear();
      if (ch == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') ++i;
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::uint8_t> ReadBinaryFile(std::string_view dosName) {
  int openErrno = 0;
  const std::optional<std::string> bytes = ReadWholeFile(dosName, openErrno);
  return BytesOrThrow(bytes, openErrno);
}

std::vector<std::uint8_t> ReadBinaryFileStart(std::string_view dosName, std::size_t maxBytes) {
  int openErrno = 0;
  const std::optional<std::string> bytes = ReadFileStart(dosName, maxBytes, openErrno);
  return BytesOrThrow(bytes, openErrno);
}

TextFileWriter::TextFileWriter(std::string_view dosName) : hostPath_(HostPath(dosName)) {
  file_ = std::fopen(hostPath_.c_str(), "wb");
  if (file_ == nullptr) ThrowCreateErrno(errno);
}

TextFileWriter::~TextFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileWriter::WriteLine(std::string_view cp437) {
  if (file_ == nullptr) throw RunTimeError{kErrorInternal};
  if (std::fwrite(cp437.data(), 1, cp437.size(), file_) != cp437.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    ThrowErrno(errno);
  }
}

void TextFileWriter::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  const bool flushed = std::fflush(file) == 0;
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) ThrowErrno(flushErrno);
  if (!closed) ThrowErrno(errno);
}

}  // namespace common
