// The few raw system calls that reading and writing files need, one name for each whatever
// the system: the CRT's descriptors on Windows, POSIX elsewhere. Each sets errno on failure
// as the system does. Only for the platform layer's own files.
#pragma once

#include <cstddef>
#include <filesystem>

namespace paramkey::platform::sys {

// Open for reading, in binary, without waiting: opening a FIFO would otherwise block until a
// writer comes. -1 on failure.
int OpenToRead(const std::filesystem::path& path);
// Create for writing; fails with EEXIST when the name is taken. -1 on failure.
int CreateNew(const std::filesystem::path& path);

// As much of the `n` bytes as one call moves (reads, and writes on Windows, ask for a gigabyte
// at most): the count, 0 at the end of the file, -1 on failure.
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t n);
std::ptrdiff_t ReadSome(int fd, char* data, std::size_t n);

int FlushToDisk(int fd);  // 0 once the bytes are on the disk
int CloseFile(int fd);    // 0 or -1; the descriptor is gone either way

// Only a regular file on a disk: a pipe, a console or a device would block or never end.
bool IsRegularFile(int fd);
// The size of a regular file; false for anything else, or when it cannot be found out.
bool FileSize(int fd, unsigned long long& size);

// What tells whether a file changed: its size, its last write, and which file it is
// (device and inode; volume serial and file index).
struct FileState {
  unsigned long long size = 0;
  long long modified = 0;  // in the system's ticks
  unsigned long long volume = 0;
  unsigned long long index = 0;
  bool operator==(const FileState&) const = default;
};
// The state of the open file; false when it cannot be found out.
bool StateOf(int fd, FileState& state);
// Which file `path` names now (volume and index only); false when it cannot be found out.
bool IdentityOf(const std::filesystem::path& path, FileState& state);
// The time since the file's last write, in milliseconds; a large value when unknown.
long long MillisecondsSinceWrite(const FileState& state);
void SleepMilliseconds(int ms);

int ProcessId();

// The file system of `folder` has no free inode left, so that no file can be created there
// whatever the free space; false where the system has no such count (Windows).
bool OutOfInodes(const std::filesystem::path& folder);

// Windows: clears the read-only attribute of a file that has it (not of a folder or a
// link) and says whether it did; false everywhere else.
bool ClearReadOnly(const std::filesystem::path& path);
// Windows: the file has the read-only attribute; false everywhere else.
bool IsReadOnly(const std::filesystem::path& path);
// Truncates the file to nothing without following a link, and only a regular file with no
// other name (a hard link's other name keeps its bytes). 0, or -1 with errno.
int EmptyRegularFile(const std::filesystem::path& path);

}  // namespace paramkey::platform::sys
