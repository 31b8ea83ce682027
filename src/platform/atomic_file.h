// Writing an output file in full or not at all, and the two things done to its name before:
// removing an old one, and trying once that it can be created. Every failure is a UserError
// that names the path and the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace paramkey::platform {

// The target holds exactly `bytes` afterwards, or is untouched: the bytes go to a new
// file beside it, are flushed to disk, and that file is renamed over the target. No
// temporary file is left behind, whatever fails.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same in pieces, for output too large to hold twice: Write as often as needed, then
// Commit. Until Commit has returned the target is untouched; a failure, or an AtomicFile
// destroyed without Commit, leaves no temporary file behind.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& why);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  FileHandle file_;
};

// Afterwards no file of that name exists; a missing one is fine. On Windows the read-only
// attribute of the file is cleared first. Where the folder keeps the file all the same, it
// is emptied if it can be written, and the UserError says so and names the cause. Only a
// file or a link is removed: a directory (empty or not), a pipe or a device of that name is
// left alone, and the UserError says what stands there and what to do.
void RemoveIfExists(const std::filesystem::path& path);
// The same without a word (a directory stays too): for the way out of a failed start.
void RemoveIfExistsQuietly(const std::filesystem::path& path) noexcept;

// Creates a probe file beside `target` and removes it again: fails with a UserError naming
// `target` where it could not be written later. `target` itself is never touched.
void CheckCanCreate(const std::filesystem::path& target);

}  // namespace paramkey::platform
