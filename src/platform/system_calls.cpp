#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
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
  size = static_cast<unsigned long long>(st.st_size);
  return (st.st_mode & _S_IFMT) == _S_IFREG;
}
int ProcessId() {
  return _getpid();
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
int ProcessId() {
  return static_cast<int>(::getpid());
}

#endif

}  // namespace paramkey::platform::sys
