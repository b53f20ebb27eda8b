// Reading and writing files under DOS names, with host failures mapped to
// the numbers of the run-time error table.
#include "common/host/files.h"

#include "common/host/host_path.h"
#include "common/host/program_end.h"
#include "common/host/signal_cleanup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace common {
namespace {

// A new file gets what the user's umask leaves of read and write for all.
constexpr mode_t kNewFileMode = 0666;
constexpr int kTemporaryNameAttempts = 100;

// Blocks every signal while a temporary file is created or given up, so that
// the file and the signal cleanup's list of files agree when a signal comes.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

[[noreturn]] void ThrowErrno(int errnoValue) { throw RunTimeError{RunTimeErrorNumber(errnoValue)}; }

// When a file is created, a missing name can only be a missing directory.
[[noreturn]] void ThrowCreateErrno(int errnoValue) {
  throw RunTimeError{errnoValue == ENOENT ? kErrorPathNotFound : RunTimeErrorNumber(errnoValue)};
}

// The text file writer hands whole chunks of its own to the stream; a
// buffer of the stream's own would only copy each chunk again and split it
// into two writes.
void LeaveUnbuffered(std::FILE* file) { std::setvbuf(file, nullptr, _IONBF, 0); }

// The room the bytes grow by when they are full.
constexpr std::size_t kReadPiece = 1 << 16;
// A regular file up to this size gets room for all of it at once.
constexpr std::uintmax_t kLargestRoomAtOnce = std::uintmax_t{1} << 26;

// A file open for reading, closed when it goes.
class ReadFile {
 public:
  // Not open (fd() < 0, the failure in openErrno) when the name gives no
  // file that can be read: a directory counts as no file.
  ReadFile(std::string_view dosName, int& openErrno)
      : fd_(open(HostPath(dosName).c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) {
      openErrno = errno;
      return;
    }
    if (fstat(fd_, &info_) != 0 || S_ISDIR(info_.st_mode)) {
      openErrno = S_ISDIR(info_.st_mode) ? ENOENT : errno;
      close(fd_);
      fd_ = -1;
    }
  }
  ~ReadFile() {
    if (fd_ >= 0) close(fd_);
  }
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  int fd() const { return fd_; }
  const struct stat& info() const { return info_; }

  // Reads into data[0..size) until it is full or the file ends; the count
  // read. A read failure throws.
  std::size_t ReadUpTo(void* data, std::size_t size) const {
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = read(fd_, static_cast<char*>(data) + got, size - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  }

 private:
  int fd_;
  struct stat info_{};
};

// The file up to `limit` bytes, or nothing when it cannot be opened as a
// regular file. The bytes are read straight into their place: a regular
// file into room for its size and one byte more, in which the read after
// the file's bytes finds its end.
template <typename Bytes>
std::optional<Bytes> ReadFileStart(std::string_view dosName, std::size_t limit, int& openErrno) {
  const ReadFile file(dosName, openErrno);
  if (file.fd() < 0) return std::nullopt;
  Bytes bytes;
  const auto size = static_cast<std::uintmax_t>(file.info().st_size);
  const bool sized = S_ISREG(file.info().st_mode) && size < kLargestRoomAtOnce;
  bytes.reserve(std::min(sized ? static_cast<std::size_t>(size) + 1 : kReadPiece, limit));
  while (bytes.size() < limit) {
    const std::size_t have = bytes.size();
    const std::size_t room = bytes.capacity() > have ? bytes.capacity() - have : kReadPiece;
    const std::size_t wanted = std::min(room, limit - have);
    bytes.resize(have + wanted);
    const std::size_t got = file.ReadUpTo(bytes.data() + have, wanted);
    bytes.resize(have + got);
    if (got < wanted) break;
  }
  return bytes;
}

// The directory a file of the host path is created in.
std::string DirectoryOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameInDirectory(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// The file that writing an existing regular file replaces: the one a link
// points to.
std::string ReplacedFile(const std::string& hostPath) {
  char* resolved = realpath(hostPath.c_str(), nullptr);
  if (resolved == nullptr) return hostPath;
  std::string path = resolved;
  std::free(resolved);
  return path;
}

// The process whose writer made the temporary file `name` for the target
// `base` ("BASE.<pid>.tmp" or "BASE.<pid>-<n>.tmp"); 0 for any other name.
pid_t WriterOfTemporaryFile(std::string_view name, std::string_view base) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() <= base.size() + 1 + kEnd.size() || name.substr(0, base.size()) != base ||
      name[base.size()] != '.' || name.substr(name.size() - kEnd.size()) != kEnd) {
    return 0;
  }
  std::string_view middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - kEnd.size());
  const std::size_t dash = middle.find('-');
  std::string_view pidDigits = middle.substr(0, dash);
  if (dash != std::string_view::npos) {
    std::string_view attempt = middle.substr(dash + 1);
    if (attempt.empty() || !std::all_of(attempt.begin(), attempt.end(), [](char c) {
          return c >= '0' && c <= '9';
        })) {
      return 0;
    }
  }
  long pid = 0;
  if (pidDigits.empty() || pidDigits.size() > 10) return 0;
  for (char c : pidDigits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

std::vector<std::uint8_t> BytesOrThrow(std::optional<std::vector<std::uint8_t>> bytes,
                                       int openErrno) {
  if (!bytes) ThrowErrno(openErrno);
  return std::move(*bytes);
}

}  // namespace

int RunTimeErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file may grow no further: as full as a full disk
      return kErrorDiskFull;
    case ENOTDIR:
    case ELOOP:  // links that lead in a circle lead nowhere
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrorPermissionDenied;
    case ENOMEM:
      return kErrorOutOfMemory;
    case ENOENT:
      return kErrorFileNotFound;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return kErrorPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kErrorBadFileName;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyFiles;
    case EEXIST:
      return kErrorFileExists;
    case EXDEV:
      return kErrorRenameAcrossDisks;
    case ENXIO:
    case ENODEV:
      return kErrorDeviceUnavailable;
    case EBADF:
    case EFAULT:
      return kErrorInternal;  // the program handed the host something wrong
    default:
      return kErrorDeviceIo;
  }
}

bool DirectoryTakesFile(std::string_view dosName) {
  const HostFile file = FindHostFile(dosName);
  std::string path = file.path;
  if (file.found) {
    if (!S_ISREG(file.info.st_mode) && !S_ISDIR(file.info.st_mode)) return true;
    if (S_ISREG(file.info.st_mode)) path = ReplacedFile(path);
  }
  const std::string directory = DirectoryOf(path);
  struct stat directoryInfo{};
  return stat(directory.c_str(), &directoryInfo) == 0 && S_ISDIR(directoryInfo.st_mode) &&
         access(directory.c_str(), W_OK | X_OK) == 0;
}

bool SameFile(std::string_view dosName, std::string_view otherDosName) {
  const HostFile file = FindHostFile(dosName);
  const HostFile other = FindHostFile(otherDosName);
  if (file.found || other.found) {
    return file.found && other.found && file.info.st_dev == other.info.st_dev &&
           file.info.st_ino == other.info.st_ino;
  }
  // Two names of files yet to be made: the same name in the same directory.
  const auto created = [](const std::string& hostPath) {
    return ReplacedFile(DirectoryOf(hostPath)) + "/" + NameInDirectory(hostPath);
  };
  return created(file.path) == created(other.path);
}

void RemoveStaleTemporaryFiles(const std::string& targetHostPath) {
  const std::string directory = DirectoryOf(targetHostPath);
  const std::string base = NameInDirectory(targetHostPath);
  if (base.empty()) return;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    const pid_t writer = WriterOfTemporaryFile(entry->d_name, base);
    if (writer == 0 || writer == getpid()) continue;
    if (kill(writer, 0) != 0 && errno == ESRCH) stale.push_back(directory + "/" + entry->d_name);
  }
  closedir(dir);
  for (const std::string& path : stale) unlink(path.c_str());
}

std::optional<std::string> ReadTextFile(std::string_view dosName) {
  int openErrno = 0;
  return ReadFileStart<std::string>(dosName, std::numeric_limits<std::size_t>::max(), openErrno);
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    // The line ends at the first CR or LF: the first CR before the next LF.
    std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::size_t cr = text.substr(begin, end - begin).find('\r');
    if (cr != std::string_view::npos) end = begin + cr;
    lines.push_back(text.substr(begin, end - begin));
    if (end == text.size()) break;
    begin = end + 1;
    if (text[end] == '\r' && begin < text.size() && text[begin] == '\n') ++begin;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view dosName) {
  const std::optional<std::string> text = ReadTextFile(dosName);
  if (!text) return std::nullopt;
  const std::vector<std::string_view> views = SplitTextLines(*text);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::uint8_t> ReadBinaryFile(std::string_view dosName) {
  return ReadBinaryFileStart(dosName, std::numeric_limits<std::size_t>::max());
}

std::size_t ReadBinaryFileInto(std::string_view dosName, std::span<std::uint8_t> into) {
  int openErrno = 0;
  const ReadFile file(dosName, openErrno);
  if (file.fd() < 0) ThrowErrno(openErrno);
  return file.ReadUpTo(into.data(), into.size());
}

std::vector<std::uint8_t> ReadBinaryFileStart(std::string_view dosName, std::size_t maxBytes) {
  int openErrno = 0;
  auto bytes = ReadFileStart<std::vector<std::uint8_t>>(dosName, maxBytes, openErrno);
  return BytesOrThrow(std::move(bytes), openErrno);
}

TextFileWriter::TextFileWriter(std::string_view dosName) {
  const HostFile target = FindHostFile(dosName);
  targetPath_ = target.path;
  const struct stat& info = target.info;
  mode_t mode = kNewFileMode;
  if (target.found) {
    if (S_ISDIR(info.st_mode)) throw RunTimeError{kErrorPathFileAccess};
    // A device or a pipe cannot be replaced; it takes the lines as they come.
    if (!S_ISREG(info.st_mode)) {
      OpenDevice();
      return;
    }
    // A file that may not be written stays protected, although its directory
    // would allow replacing it.
    if (access(targetPath_.c_str(), W_OK) != 0) ThrowErrno(errno);
    // A link keeps pointing at the file it names: that file is replaced.
    targetPath_ = ReplacedFile(targetPath_);
    mode = info.st_mode & 07777;
  }
  RemoveStaleTemporaryFiles(targetPath_);
  // Where no temporary file can be made, the target is not written in place
  // either: a break or a full disk would leave it cut short.
  if (const int error = CreateTemporaryFile(targetPath_, mode)) ThrowCreateErrno(error);
}

TextFileWriter::~TextFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
  RemoveTemporaryFile();
}

void TextFileWriter::OpenDevice() {
  file_ = std::fopen(targetPath_.c_str(), "wb");
  if (file_ == nullptr) ThrowErrno(errno);
  LeaveUnbuffered(file_);
}

int TextFileWriter::CreateTemporaryFile(const std::string& target, mode_t mode) {
  const std::string stem = target + "." + std::to_string(getpid());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string path = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
    // Created and registered for the signal cleanup in one step, so that no
    // signal can leave it behind unregistered.
    SignalsHeld held;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    temporaryPath_ = path;
    AddSignalCleanupFile(temporaryPath_);
    if (mode != kNewFileMode) fchmod(fd, mode);  // the replaced file's permissions
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
      const int fdopenErrno = errno;
      close(fd);
      RemoveTemporaryFile();  // no destructor runs for a constructor that throws
      ThrowErrno(fdopenErrno);
    }
    LeaveUnbuffered(file_);
    return 0;
  }
  return EEXIST;
}

void TextFileWriter::RemoveTemporaryFile() noexcept {
  if (temporaryPath_.empty()) return;
  SignalsHeld held;
  unlink(temporaryPath_.c_str());
  RemoveSignalCleanupFile(temporaryPath_);
  temporaryPath_.clear();
}

void TextFileWriter::MakeRoom(std::size_t length) {
  if (file_ == nullptr) throw RunTimeError{kErrorInternal};
  const std::size_t needed = buffered_ + length + kLineEnd.size();
  // Room for a chunk and the line that fills it, or for a longer line.
  const std::size_t room = std::max(needed, kWriteChunk + kLineRoom);
  auto buffer = std::make_unique_for_overwrite<char[]>(room);
  if (buffered_ != 0) std::memcpy(buffer.get(), buffer_.get(), buffered_);
  buffer_ = std::move(buffer);
  room_ = room;
}

void TextFileWriter::WriteEndedLines(std::string_view lines) {
  while (!lines.empty()) {
    // Up to the end of the line that fills the chunk, where WriteLine
    // would write the chunk.
    std::size_t taken = lines.size();
    if (buffered_ + taken >= kWriteChunk) {
      const std::size_t filling = kWriteChunk - buffered_ - 1;
      const std::size_t end = lines.find('\n', filling);
      if (end != std::string_view::npos) taken = end + 1;
    }
    std::memcpy(LineRoom(taken), lines.data(), taken);
    buffered_ += taken;
    lines.remove_prefix(taken);
    if (buffered_ >= kWriteChunk) WriteBuffer();
  }
}

void TextFileWriter::WriteBuffer() {
  if (buffered_ == 0) return;
  if (std::fwrite(buffer_.get(), 1, buffered_, file_) != buffered_) ThrowErrno(errno);
  buffered_ = 0;
}

void TextFileWriter::Close() {
  if (file_ == nullptr) return;
  WriteBuffer();
  std::FILE* file = file_;
  file_ = nullptr;
  room_ = 0;
  errno = 0;
  const bool flushed = std::fflush(file) == 0;
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) ThrowErrno(flushErrno);
  if (!closed) ThrowErrno(errno);
  if (temporaryPath_.empty()) return;
  SignalsHeld held;
  if (rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) ThrowErrno(errno);
  RemoveSignalCleanupFile(temporaryPath_);
  temporaryPath_.clear();
}

}  // namespace common
