// One paramkey per working directory: an advisory lock that the system drops when the
// process ends, however it ends, and that leaves no file behind.
#pragma once

#include <filesystem>

namespace paramkey::platform {

class DirectoryLock {
 public:
  enum class Result { Held, Busy, Failed };

  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { Release(); }

  // Takes the lock on `directory` without waiting. Busy: another process holds it. Failed:
  // the directory could not be opened (`error` says why). Any lock held before is released
  // first.
  Result Acquire(const std::filesystem::path& directory, std::error_code& error);
  void Release();
  bool Held() const { return handle_ != kNone; }
  const std::filesystem::path& Directory() const { return directory_; }

 private:
#ifdef _WIN32
  using Handle = void*;  // a mutex HANDLE
  static constexpr Handle kNone = nullptr;
#else
  using Handle = int;  // the directory, opened O_RDONLY, with flock on it
  static constexpr Handle kNone = -1;
#endif
  Handle handle_ = kNone;
  std::filesystem::path directory_;
};

}  // namespace paramkey::platform
