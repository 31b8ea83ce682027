/*
 * Wraps the system's file, clock and process calls twice, once for Windows and once for POSIX, and
 * the preprocessor picks one set. Descriptors from OpenToRead or CreateNew go through the read,
 * write, flush and query calls and end in CloseFile; nothing here keeps state between calls.
 * StateOf fills a whole FileState from an open descriptor, while IdentityOf fills just volume and
 * index from a path, so the two can be compared to see whether a name still leads to the open
 * file.
 */
#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <io.h>
#include <process.h>
#else
#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#endif

namespace paramkey::platform::sys {

#ifdef _WIN32

int OpenToRead(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY, 0666);
}
int CreateNew(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, 0666);
}
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t n) {
  // _write takes an unsigned count and returns an int, so the cap keeps both in range: uncapped, a
  // count of exactly 4 GiB would be cut to 0. A 3 GiB buffer therefore needs at least three calls,
  // and the caller must loop.
  return _write(fd, data, static_cast<unsigned>(n > 0x40000000 ? 0x40000000 : n));
}
std::ptrdiff_t ReadSome(int fd, char* data, std::size_t n) {
  return _read(fd, data, static_cast<unsigned>(n > 0x40000000 ? 0x40000000 : n));
}
int FlushToDisk(int fd) {
  return _commit(fd);
}
int CloseFile(int fd) {
  return _close(fd);
}
bool IsRegularFile(int fd) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK;
}
bool FileSize(int fd, unsigned long long& size) {
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0) return false;
  // Set before the type is tested, so `size` may have changed even when the answer is false.
  size = static_cast<unsigned long long>(st.st_size);
  return (st.st_mode & _S_IFMT) == _S_IFREG;
}
bool StateOf(int fd, FileState& state) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info))
    return false;
  state.size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // Counted in 100 ns ticks here but in nanoseconds on POSIX; MillisecondsSinceWrite divides to
  // match, so the two must change together.
  state.modified = static_cast<long long>(
      (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime);
  state.volume = info.dwVolumeSerialNumber;
  state.index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}
bool IdentityOf(const std::filesystem::path& path, FileState& state) {
  // Access 0 asks for the file's metadata alone, full sharing keeps out of other programs' way,
  // and FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened too.
  const HANDLE h =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL known = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!known) return false;
  state.volume = info.dwVolumeSerialNumber;
  state.index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}
long long MillisecondsSinceWrite(const FileState& state) {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const auto ticks = static_cast<long long>(
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  // 25,000 ticks give 2 ms. A `modified` left at 0 gives the time since 1601, and a write time
  // ahead of the clock gives a negative result.
  return (ticks - state.modified) / 10000;  // 100 ns ticks
}
void SleepMilliseconds(int ms) {
  Sleep(static_cast<DWORD>(ms));
}
int ProcessId() {
  return _getpid();
}

bool OutOfInodes(const std::filesystem::path&) {
  return false;
}

bool ClearReadOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY) ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return false;
  // Clears this one bit and keeps the others, such as hidden or system.
  return SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) != 0;
}

bool IsReadOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Attributes that cannot be read count as not read-only, so false does not prove that the file
  // exists.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

int EmptyRegularFile(const std::filesystem::path& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Win32 calls report through GetLastError, so errno is set by hand: EBUSY when another program
    // holds the file, EACCES for any other failure to open, a missing file included.
    errno = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? EBUSY : EACCES;
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  int result = -1;
  // Stands for a refusal: it remains if the checks below reject the file, and gives way to EIO if
  // the truncation itself fails.
  errno = EPERM;
  if (GetFileInformationByHandle(file, &info) && info.nNumberOfLinks == 1 &&
      !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
      GetFileType(file) == FILE_TYPE_DISK) {
    LARGE_INTEGER start{};
    // SetEndOfFile cuts at the current position, so the pointer must be at 0 first.
    if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file) &&
        FlushFileBuffers(file))
      result = 0;
    else
      errno = EIO;
  }
  CloseHandle(file);
  return result;
}

#else

int OpenToRead(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0666);
}
int CreateNew(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t n) {
  return ::write(fd, data, n);
}
std::ptrdiff_t ReadSome(int fd, char* data, std::size_t n) {
  return ::read(fd, data, n > 0x40000000 ? 0x40000000 : n);
}
int FlushToDisk(int fd) {
  return ::fsync(fd);
}
int CloseFile(int fd) {
  return ::close(fd);
}
bool IsRegularFile(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
bool FileSize(int fd, unsigned long long& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  size = static_cast<unsigned long long>(st.st_size);
  return S_ISREG(st.st_mode);
}
bool StateOf(int fd, FileState& state) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  state.size = static_cast<unsigned long long>(st.st_size);
  state.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  state.volume = static_cast<unsigned long long>(st.st_dev);
  state.index = static_cast<unsigned long long>(st.st_ino);
  return true;
}
bool IdentityOf(const std::filesystem::path& path, FileState& state) {
  struct stat st;
  // stat follows links, so this identifies the target, as fstat does for a descriptor opened
  // through the link.
  if (::stat(path.c_str(), &st) != 0) return false;
  state.volume = static_cast<unsigned long long>(st.st_dev);
  state.index = static_cast<unsigned long long>(st.st_ino);
  return true;
}
long long MillisecondsSinceWrite(const FileState& state) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return (ns - state.modified) / 1'000'000;
}
void SleepMilliseconds(int ms) {
  // tv_nsec must stay below one second, hence the split: 1500 ms becomes 1 s and 500,000,000 ns.
  const timespec pause{ms / 1000, (ms % 1000) * 1'000'000L};
  ::nanosleep(&pause, nullptr);
}
int ProcessId() {
  return static_cast<int>(::getpid());
}

bool OutOfInodes(const std::filesystem::path& folder) {
  struct statvfs st;
  // The parent path of a bare file name is empty, and statvfs fails on an empty path.
  const std::filesystem::path where = folder.empty() ? "." : folder;
  // Some file systems report 0 inodes in total because they have no fixed number; without the
  // f_files test they would look full.
  return ::statvfs(where.c_str(), &st) == 0 && st.f_files > 0 && st.f_favail == 0;
}

bool ClearReadOnly(const std::filesystem::path&) {
  return false;
}
bool IsReadOnly(const std::filesystem::path&) {
  return false;
}

// O_NOFOLLOW: a link planted under the name must not empty the file it points to;
// O_NONBLOCK: a FIFO must not block the open. The size is cut only once the descriptor is
// known to be a regular file of one name.
int EmptyRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  int result = -1;
  // Nothing to do: fstat has set errno, and `result` is still -1.
  if (::fstat(fd, &st) != 0) {
  } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    errno = EPERM;
  } else if (::ftruncate(fd, 0) == 0 && ::fsync(fd) == 0) {
    result = 0;
  }
  // close may overwrite errno, so the cause of a failure is saved before it and put back after.
  const int err = errno;
  ::close(fd);
  errno = err;
  return result;
}

#endif

}  // namespace paramkey::platform::sys
