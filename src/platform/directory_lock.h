// One paramkey per working directory: an advisory lock that the system drops when the
// process ends, however it ends, and that leaves no file behind. It holds for every process
// of the machine that reaches the folder: across network and mount namespaces on Linux, and
// across the sessions of a terminal server on Windows. It is keyed by the folder's
// identity (device and inode; volume serial and file ID), not by how its path is spelled.
#pragma once

#include <filesystem>

namespace paramkey::platform {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { Release(); }

  // Takes the lock on `directory` without waiting; any lock held before is released first.
  // False only when another process holds it. Where the system gives no lock (the directory
  // cannot be opened, or refuses the lock), true all the same with Held() false: the run
  // goes on unlocked, as runs did before there were locks.
  bool Acquire(const std::filesystem::path& directory);
  void Release();
#ifdef _WIN32
  bool Held() const {
    return handle_ != kNone;
  }
#else
  bool Held() const {
    return handle_ != kNone || socket_ >= 0;
  }
#endif

 private:
#ifdef _WIN32
  using Handle = void*;  // a mutex HANDLE
  static constexpr Handle kNone = nullptr;
#else
  using Handle = int;  // the folder, opened for reading and flocked
  static constexpr Handle kNone = -1;
#endif
  Handle handle_ = kNone;
#ifndef _WIN32
  int socket_ = -1;  // a Unix socket bound to the folder's name in the abstract namespace
  // The folder, opened O_PATH while the lock is held: its inode cannot be freed and given to
  // a new folder, which would then find itself locked.
  int folder_ = -1;
#endif
};

}  // namespace paramkey::platform
