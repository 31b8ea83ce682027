#include "platform/directory_lock.h"

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#include <string>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

#ifdef _WIN32

// A named mutex lives as long as a process holds a handle to it. Its name is the directory's
// full path, upper-cased (paths compare without case) and with the backslashes a kernel
// object name must not hold replaced.
bool DirectoryLock::Acquire(const fs::path& directory) {
  Release();
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(directory, ec), ec);
  if (ec) full = directory;
  std::wstring name = L"Local\\paramkey-";
  for (wchar_t c : full.wstring())
    name += c == L'\\' ? L'/' : static_cast<wchar_t>(std::towupper(c));
  if (name.size() > MAX_PATH) name.resize(MAX_PATH);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return true;  // no lock to be had: unlocked
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  handle_ = mutex;
  directory_ = directory;
  return true;
}

void DirectoryLock::Release() {
  if (handle_ != kNone) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = kNone;
  directory_.clear();
}

#else

// flock on the directory itself: nothing is created in it, and the lock goes with the last
// descriptor, that is with the process.
bool DirectoryLock::Acquire(const fs::path& directory) {
  Release();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // no lock to be had: unlocked
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return err != EWOULDBLOCK;  // a file system without locks: unlocked
  }
  handle_ = fd;
  directory_ = directory;
  return true;
}

void DirectoryLock::Release() {
  if (handle_ != kNone) ::close(handle_);
  handle_ = kNone;
  directory_.clear();
}

#endif

}  // namespace paramkey::platform
