#include "platform/directory_lock.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <string>
#else
#include <fcntl.h>
#include <sys/file.h>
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

namespace {

// What a claim on one name gave.
enum class Claim { Taken, Held, Refused };

// A mutex of `name`, made with a security descriptor that lets every user open it for
// SYNCHRONIZE, the one right asked: another user's start in another session then finds it
// (ERROR_ALREADY_EXISTS) rather than being denied it.
Claim ClaimName(const wchar_t* name, HANDLE& mutex) {
  SECURITY_DESCRIPTOR descriptor;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  // A NULL DACL would grant every right to everyone; this one grants SYNCHRONIZE alone.
  alignas(ACL) unsigned char aclBytes[64];
  auto* acl = reinterpret_cast<ACL*>(aclBytes);
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  const bool described =
      InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
      AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone) &&
      InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) &&
      AddAccessAllowedAce(acl, ACL_REVISION, SYNCHRONIZE, everyone) &&
      SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
  mutex = CreateMutexExW(described ? &attributes : nullptr, name, 0, SYNCHRONIZE);
  const DWORD err = GetLastError();
  if (everyone != nullptr) FreeSid(everyone);
  if (mutex != nullptr) {
    if (err != ERROR_ALREADY_EXISTS) return Claim::Taken;
    CloseHandle(mutex);
    mutex = nullptr;
    return Claim::Held;
  }
  if (err != ERROR_ACCESS_DENIED) return Claim::Refused;
  // Denied: either the mutex is there and not ours to open, or making one in this
  // namespace is not allowed. Only the first is another paramkey.
  const HANDLE there = OpenMutexW(SYNCHRONIZE, FALSE, name);
  const DWORD openErr = GetLastError();
  if (there != nullptr) {
    CloseHandle(there);
    return Claim::Held;
  }
  return openErr == ERROR_ACCESS_DENIED ? Claim::Held : Claim::Refused;
}

}  // namespace

// A named mutex lives as long as a process holds a handle to it. Its name is the folder's
// identity, the volume's serial number and the folder's file ID, so that every spelling of
// one folder (\\?\, an 8.3 name, another drive letter, a long path) gives one name, and two
// folders never share one. It is a Global\ name, which every session of the machine shares
// (two users of one terminal server in one share folder); where making a Global\ object is
// refused (a sandbox), a Local\ one, which holds within the session. Opening the folder
// needs no right on it: access 0.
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
  HANDLE mutex = nullptr;
  for (const wchar_t* space : {L"Global", L"Local"}) {
    wchar_t name[80];
    std::swprintf(name, sizeof name / sizeof name[0], L"%ls\\paramkey-%08lx-%08lx%08lx", space,
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh),
                  static_cast<unsigned long>(info.nFileIndexLow));
    switch (ClaimName(name, mutex)) {
      case Claim::Taken:
        handle_ = mutex;
        return true;
      case Claim::Held:
        return false;
      case Claim::Refused:
        break;  // the next namespace
    }
  }
  return true;  // no lock to be had: unlocked
}

void DirectoryLock::Release() {
  if (handle_ != kNone) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = kNone;
}

#else

namespace {

// The folder's flock, for every process of the machine that reaches the folder, whatever
// its network or mount namespace, and through any spelling or bind mount (the lock is the
// inode's). A flock needs the folder opened for reading: -1 when it cannot be (a folder of
// mode 733), with `held` false; with `held` true another process holds it.
int LockFolder(const fs::path& directory, bool& held) {
  held = false;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    held = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Two claims, each of which another paramkey on the folder refuses: the folder's flock
// (above), and a Unix socket bound to a name in the abstract namespace made from the
// folder's device and inode. The socket needs only stat() on the path, so it claims a folder
// that cannot be read too, but each network namespace has its own abstract names: alone it
// let a sandboxed or `unshare -n` start through. Neither creates a file anywhere, and the
// kernel drops both with the process's last descriptor. The folder stays open (O_PATH) as
// long as the lock is held, so that its inode number is not reused for another folder
// meanwhile.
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
  bool held = false;
  const int locked = LockFolder(directory, held);
  if (held) {
    ::close(folder);
    return false;
  }
  int bound = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bound >= 0) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays NUL: the abstract namespace.
    const int n = std::snprintf(
        address.sun_path + 1, sizeof address.sun_path - 1, "paramkey-lock-%llx-%llx",
        static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    if (::bind(bound, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      const int err = errno;
      ::close(bound);
      bound = -1;
      if (err == EADDRINUSE) {
        if (locked >= 0) ::close(locked);
        ::close(folder);
        return false;
      }
    }
  }
  if (locked < 0 && bound < 0) {  // no lock to be had: unlocked
    ::close(folder);
    return true;
  }
  handle_ = locked;
  socket_ = bound;
  folder_ = folder;
  return true;
}

void DirectoryLock::Release() {
  if (handle_ != kNone) ::close(handle_);
  if (socket_ >= 0) ::close(socket_);
  if (folder_ >= 0) ::close(folder_);
  handle_ = kNone;
  socket_ = -1;
  folder_ = -1;
}

#endif

}  // namespace paramkey::platform
