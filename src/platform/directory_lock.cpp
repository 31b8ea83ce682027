#include "platform/directory_lock.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <string>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace paramkey::platform {
namespace fs = std::filesystem;

#ifdef _WIN32

// A named mutex lives as long as a process holds a handle to it. Its name is the folder's
// identity, the volume's serial number and the folder's file ID, so that every spelling of
// one folder (\\?\, an 8.3 name, another drive letter, a long path) gives one name, and two
// folders never share one. Opening the folder needs no right on it: access 0.
bool DirectoryLock::Acquire(const fs::path& directory) {
  Release();
  const HANDLE folder =
      CreateFileW(directory.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return true;  // no lock to be had: unlocked
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL known = GetFileInformationByHandle(folder, &info);
  CloseHandle(folder);
  if (!known) return true;
  wchar_t name[80];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\paramkey-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (mutex == nullptr) return true;  // no lock to be had: unlocked
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  handle_ = mutex;
  return true;
}

void DirectoryLock::Release() {
  if (handle_ != kNone) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = kNone;
}

#else

// A Unix socket bound to a name in the abstract namespace, made from the folder's device and
// inode. Chosen over flock on the folder, which needs the folder opened for reading (a
// folder of mode 733 gave no lock), and over a lock file under a runtime folder, which may
// be missing or shared with other users: the name needs only stat() on the path, creates
// no file anywhere, is the same for every spelling of the folder (a link, "..", a bind
// mount shows the same inode), and the kernel drops it with the process's last descriptor.
// The folder stays open (O_PATH) as long as the lock is held, so that its inode number is
// not reused for another folder meanwhile.
bool DirectoryLock::Acquire(const fs::path& directory) {
  Release();
  // O_PATH needs no right on the folder itself, only to reach it.
  const int folder = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (folder < 0) return true;  // no lock to be had: unlocked
  if (::fstat(folder, &st) != 0) {
    ::close(folder);
    return true;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ::close(folder);
    return true;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path[0] stays NUL: the abstract namespace.
  const int n = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1,
                              "paramkey-lock-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                              static_cast<unsigned long long>(st.st_ino));
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const int err = errno;
    ::close(fd);
    ::close(folder);
    return err != EADDRINUSE;  // any other failure: unlocked
  }
  handle_ = fd;
  folder_ = folder;
  return true;
}

void DirectoryLock::Release() {
  if (handle_ != kNone) ::close(handle_);
  if (folder_ >= 0) ::close(folder_);
  handle_ = kNone;
  folder_ = -1;
}

#endif

}  // namespace paramkey::platform
