#include "platform/shared_counter.h"

#include <random>
#include <string_view>
#include <thread>

#include "error/user_error.h"
#include "platform/reasons.h"
#include "platform/system_calls.h"

#ifdef _WIN32
#include <windows.h>

#include <cerrno>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

namespace {

constexpr unsigned long long kLockOffset = kCounterLockOffset;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Where the number of the first line stands, and what it is.
struct FirstLine {
  size_t digitsBegin = 0;
  size_t digitsEnd = 0;
  unsigned long long number = 0;
};

bool ReadFirstLine(std::string_view text, FirstLine& line) {
  size_t i = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  line.digitsBegin = i;
  unsigned long long number = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (number > (~0ULL - digit) / 10) return false;  // more than any number we could give
    number = number * 10 + digit;
    ++i;
  }
  line.digitsEnd = i;
  if (line.digitsEnd == line.digitsBegin) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] != '\r' && text[i] != '\n') return false;
  line.number = number;
  return true;
}

// The first line as a message shows it: UTF-8 from Windows-1252 is not needed for a line
// that should hold digits; its bytes are escaped and cut short.
std::string FirstLineText(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  std::string_view first = text.substr(0, end);
  std::string shown;
  for (char c : first.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  if (first.size() > 40) shown += "…";
  return error::Quoted(shown);
}

std::string Seconds(std::chrono::milliseconds limit) {
  const long long tenths = (limit.count() + 50) / 100;
  std::string text = std::to_string(tenths / 10);
  // Appended piece by piece: GCC 12's release build takes `"," + std::string` for an
  // overlapping copy.
  if (tenths % 10 != 0) {
    text += ',';
    text += static_cast<char>('0' + tenths % 10);
  }
  text += tenths == 10 ? " Sekunde" : " Sekunden";
  return text;
}

constexpr std::string_view kNothingDrawn = " Es wurde keine Nummer gezogen.";

[[noreturn]] void Fail(const fs::path& counter, const std::string& what) {
  throw error::AboutFile("Die Zählerdatei", counter, what);
}

// One counter, opened for reading and writing, with the system's calls behind it.
class CounterFile {
 public:
  explicit CounterFile(const fs::path& path);
  ~CounterFile();
  CounterFile(const CounterFile&) = delete;
  CounterFile& operator=(const CounterFile&) = delete;

  // True once locked; false while another holds the lock. Any other failure throws.
  bool TryLock();
  std::string ReadAll();
  void WriteAt(unsigned long long offset, std::string_view bytes);
  void Flush(unsigned long long number);

 private:
  fs::path path_;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
  int lockCommand_ = 0;
#endif
  bool locked_ = false;
};

#ifdef _WIN32

// The Windows errors of a share and a file, as the German reasons say them.
std::string WindowsReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Reason(ENOENT);
    case ERROR_ACCESS_DENIED:
      return Reason(EACCES);
    case ERROR_WRITE_PROTECT:
      return Reason(EROFS);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Reason(EBUSY);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Reason(ENOSPC);
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_RESP:
    case ERROR_DEV_NOT_EXIST:
      return "Die Netzwerkfreigabe ist nicht erreichbar";
    case ERROR_NOT_READY:
      return "Das Laufwerk ist nicht bereit";
    default:
      return std::system_category().message(static_cast<int>(error));
  }
}

OVERLAPPED At(unsigned long long offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

CounterFile::CounterFile(const fs::path& path) : path_(path) {
  // Others may read and write it meanwhile: the lock, not the sharing mode, keeps draws
  // apart, and an administrator may look at the file at any time.
  handle_ =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Windows refuses to write a file with the read-only attribute; Wine run by root writes
  // it all the same, so the attribute is asked first. An administrator sets it to close
  // the counter.
  if (handle_ != INVALID_HANDLE_VALUE && sys::IsReadOnly(path)) {
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    SetLastError(ERROR_ACCESS_DENIED);
  }
  if (handle_ == INVALID_HANDLE_VALUE)
    Fail(path_, "kann nicht geöffnet werden: " + WindowsReason(GetLastError()) + "." +
                    std::string(kNothingDrawn));
  if (GetFileType(handle_) != FILE_TYPE_DISK)
    Fail(path_, "ist keine gewöhnliche Datei." + std::string(kNothingDrawn));
}

CounterFile::~CounterFile() {
  if (locked_) {
    OVERLAPPED at = At(kLockOffset);
    UnlockFileEx(handle_, 0, 1, 0, &at);
  }
  CloseHandle(handle_);
}

bool CounterFile::TryLock() {
  OVERLAPPED at = At(kLockOffset);
  if (LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    locked_ = true;
    return true;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return false;
  Fail(path_,
       "kann nicht gesperrt werden: " + WindowsReason(error) + "." + std::string(kNothingDrawn));
}

std::string CounterFile::ReadAll() {
  std::string text;
  char buffer[4096];
  for (;;) {
    OVERLAPPED at = At(text.size());
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, sizeof buffer, &got, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      Fail(path_,
           "kann nicht gelesen werden: " + WindowsReason(error) + "." + std::string(kNothingDrawn));
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  return text;
}

void CounterFile::WriteAt(unsigned long long offset, std::string_view bytes) {
  while (!bytes.empty()) {
    OVERLAPPED at = At(offset);
    DWORD put = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, &at) || put == 0)
      Fail(path_, "kann nicht geschrieben werden: " + WindowsReason(GetLastError()) + "." +
                      std::string(kNothingDrawn));
    offset += put;
    bytes.remove_prefix(put);
  }
}

void CounterFile::Flush(unsigned long long number) {
  if (!FlushFileBuffers(handle_))
    Fail(path_, "kann nicht auf den Datenträger geschrieben werden: " +
                    WindowsReason(GetLastError()) + ". Die Nummer " + std::to_string(number) +
                    " ist damit verbraucht, aber nicht vergeben.");
}

// Appends in one call: another draw can only append once we have let the counter go.
std::string AppendLine(const fs::path& log, std::string_view line) {
  const HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return WindowsReason(GetLastError());
  DWORD put = 0;
  const BOOL written = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!written || put != line.size())
    return WindowsReason(written ? ERROR_HANDLE_DISK_FULL : error);
  return {};
}

constexpr std::string_view kLineEnd = "\r\n";

#else

CounterFile::CounterFile(const fs::path& path) : path_(path) {
  // O_NONBLOCK: a FIFO in the counter's place must not hang the window.
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0)
    Fail(path_, "kann nicht geöffnet werden: " + Reason(errno) + "." + std::string(kNothingDrawn));
  if (!sys::IsRegularFile(fd_))
    Fail(path_, "ist keine gewöhnliche Datei." + std::string(kNothingDrawn));
#ifdef F_OFD_SETLK
  // A lock of the open file, not of the process: closing another descriptor of the same
  // file (a check reading it) does not drop it.
  lockCommand_ = F_OFD_SETLK;
#else
  lockCommand_ = F_SETLK;
#endif
}

CounterFile::~CounterFile() {
  if (locked_) {
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(kLockOffset);
    range.l_len = 1;
    ::fcntl(fd_, lockCommand_, &range);
  }
  if (fd_ >= 0) ::close(fd_);
}

bool CounterFile::TryLock() {
  for (;;) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(kLockOffset);
    range.l_len = 1;
    if (::fcntl(fd_, lockCommand_, &range) == 0) {
      locked_ = true;
      return true;
    }
    const int err = errno;
    if (err == EACCES || err == EAGAIN) return false;
    if (err == EINTR) continue;
#ifdef F_OFD_SETLK
    if (err == EINVAL && lockCommand_ == F_OFD_SETLK) {  // a kernel without such locks
      lockCommand_ = F_SETLK;
      continue;
    }
#endif
    Fail(path_, "kann nicht gesperrt werden: " + Reason(err) + "." + std::string(kNothingDrawn));
  }
}

std::string CounterFile::ReadAll() {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      Fail(path_, "kann nicht gelesen werden: " + Reason(errno) + "." + std::string(kNothingDrawn));
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

void CounterFile::WriteAt(unsigned long long offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0)
      Fail(path_, "kann nicht geschrieben werden: " + Reason(put < 0 ? errno : ENOSPC) + "." +
                      std::string(kNothingDrawn));
    offset += static_cast<unsigned long long>(put);
    bytes.remove_prefix(static_cast<size_t>(put));
  }
}

void CounterFile::Flush(unsigned long long number) {
  if (::fsync(fd_) != 0)
    Fail(path_, "kann nicht auf den Datenträger geschrieben werden: " + Reason(errno) +
                    ". Die Nummer " + std::to_string(number) +
                    " ist damit verbraucht, aber nicht vergeben.");
}

// Appends in one call: another draw can only append once we have let the counter go.
std::string AppendLine(const fs::path& log, std::string_view line) {
  const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return Reason(errno);
  const ssize_t put = ::write(fd, line.data(), line.size());
  const int err = errno;
  const int closed = ::close(fd);
  if (put < 0) return Reason(err);
  if (static_cast<size_t>(put) != line.size()) return Reason(ENOSPC);
  if (closed != 0) return Reason(errno);
  return {};
}

constexpr std::string_view kLineEnd = "\n";

#endif

}  // namespace

bool CounterNumber(std::string_view text, unsigned long long& number) {
  FirstLine line;
  if (!ReadFirstLine(text, line)) return false;
  number = line.number;
  return true;
}

fs::path CounterLogFile(const fs::path& counter) {
  fs::path log = counter;
  log += ".log";
  return log;
}

CounterDraw DrawFromCounter(const fs::path& counter, std::chrono::milliseconds limit,
                            unsigned long long largest,
                            const std::function<std::string(unsigned long long)>& logLine) {
  CounterFile file(counter);

  // Waits in short random steps, so that forty designers who wait at once do not all try
  // again in the same instant.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::minstd_rand random(
      static_cast<unsigned>(sys::ProcessId()) ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  while (!file.TryLock()) {
    if (std::chrono::steady_clock::now() >= deadline)
      Fail(counter, "ist seit " + Seconds(limit) +
                        " gesperrt: Ein anderes Programm zieht gerade eine Nummer oder hält "
                        "die Datei gesperrt." +
                        std::string(kNothingDrawn) + " Bitte versuchen Sie es gleich noch einmal.");
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + random() % 20));
  }

  const std::string text = file.ReadAll();
  FirstLine line;
  if (!ReadFirstLine(text, line))
    Fail(counter, "hält in der ersten Zeile keine Zahl, sondern " + FirstLineText(text) +
                      ". Dort muss die zuletzt gezogene Nummer stehen." +
                      std::string(kNothingDrawn));
  if (line.number >= largest)
    Fail(counter, "gäbe als nächste Nummer " +
                      (line.number == ~0ULL ? std::string("eine zu große Zahl")
                                            : std::to_string(line.number + 1)) +
                      ", die Vorlage hat aber nur Platz bis " + std::to_string(largest) + "." +
                      std::string(kNothingDrawn));

  const unsigned long long next = line.number + 1;
  std::string digits = std::to_string(next);
  const size_t width = line.digitsEnd - line.digitsBegin;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  // The same width: only the digits change. Wider: the rest of the file moves by a byte.
  if (digits.size() > width) digits.append(text, line.digitsEnd);
  file.WriteAt(line.digitsBegin, digits);
  file.Flush(next);

  CounterDraw drawn;
  drawn.number = next;
  const fs::path log = CounterLogFile(counter);
  const std::string reason = AppendLine(log, logLine(next) + std::string(kLineEnd));
  if (!reason.empty())
    drawn.logProblem = "Das Protokoll " + error::QuotedPath(log) +
                       " kann nicht fortgeschrieben werden: " + reason + ".";
  return drawn;
}

}  // namespace paramkey::platform
