#include "platform/file_handle.h"

#include <cerrno>

#include "platform/system_calls.h"

namespace paramkey::platform {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() {
  Close();
}

std::error_code FileHandle::Close() noexcept {
  if (descriptor_ < 0) return {};
  // Never retried: Linux frees the descriptor even on EINTR, and a second close could hit one
  // that has been handed out again.
  const int closed = sys::CloseFile(std::exchange(descriptor_, -1));
  return closed == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace paramkey::platform
