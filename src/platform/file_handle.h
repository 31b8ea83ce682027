// An open file descriptor with one owner: closed when the owner goes, handed on only by
// moving, so that no path through the code can leak it or close it twice.
#pragma once

#include <system_error>
#include <utility>

namespace paramkey::platform {

class FileHandle {
 public:
  FileHandle() = default;
  // Takes over `descriptor`; a negative one (a failed open) makes a closed handle, and
  // leaves errno as the open set it.
  explicit FileHandle(int descriptor) noexcept : descriptor_(descriptor < 0 ? -1 : descriptor) {}
  FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  // Closes what is still open; an error there has nobody left to tell.
  ~FileHandle();

  bool IsOpen() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }  // -1 when closed

  // Closes now and says whether the system reported an error (a delayed write error often
  // shows only here). The handle is closed afterwards either way; closing a closed handle
  // does nothing and reports nothing.
  std::error_code Close() noexcept;

 private:
  int descriptor_ = -1;
};

}  // namespace paramkey::platform
