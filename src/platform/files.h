// Platform layer: whole-file reading, atomic writing, and the program's own folder, in bytes
// only. Every failure is a UserError that names the path and the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace paramkey::platform {

// The system's reason for a failure, in German for the common ones (no space, quota,
// permission, read-only, missing, a directory, too large, busy, I/O error).
std::string Reason(const std::error_code& ec);
std::string Reason(int err);  // an errno value

// Reads the file whole. A missing file is created empty first and reads as empty. Only a
// regular file is read (a directory, device or pipe is refused without waiting on it), into
// one buffer of its size; one larger than memory allows is a UserError.
std::string ReadOrCreateEmpty(const std::filesystem::path& path);
// The same for a file that must exist; a missing one is a UserError.
std::string ReadExisting(const std::filesystem::path& path);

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
  int fd_ = -1;
};

// What marks a file beside a target as this program's own: the temporary file of a write
// (target + ".tmp" + pid + "-" + serial, as every earlier version named it) and the probe
// (target + ".probe" + pid); only these exact shapes, digits where digits are.
inline constexpr char kTemporaryMark[] = ".tmp";
inline constexpr char kProbeMark[] = ".probe";
bool IsOwnTemporaryName(std::string_view name, std::string_view targetName);

// Removes the temporary and probe files of `target` that a killed run left behind. Only
// while no other run can be writing them (the directory lock is held). Never throws.
void RemoveOwnTemporaries(const std::filesystem::path& target);

// Afterwards no file of that name exists; a missing one is fine.
void RemoveIfExists(const std::filesystem::path& path);

// Creates a probe file beside `target` and removes it again: fails with a UserError naming
// `target` where it could not be written later. `target` itself is never touched.
void CheckCanCreate(const std::filesystem::path& target);

// The folder that holds the running program file.
std::filesystem::path ProgramDirectory();

}  // namespace paramkey::platform
