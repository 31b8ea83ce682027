// Reading an input file whole, in bytes. Every failure is a UserError that names the path
// and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace paramkey::platform {

// Reads the file whole. A missing file is created empty first and reads as empty. Only a
// regular file is read (a directory, device or pipe is refused without waiting on it), into
// one buffer of its size; one larger than memory allows is a UserError.
std::string ReadOrCreateEmpty(const std::filesystem::path& path);
// The same for a file that must exist; a missing one is a UserError.
std::string ReadExisting(const std::filesystem::path& path);

// Tells a reading in pieces how much of the file its reader needs, from the bytes read so
// far: a length up to their size when those bytes hold it, or kReadOn. Called again with
// more bytes each time, the same first bytes included.
class ReadEnough {
 public:
  static constexpr size_t kReadOn = static_cast<size_t>(-1);
  virtual ~ReadEnough() = default;
  virtual size_t Needed(std::string_view bytesSoFar) = 0;
};

// As ReadOrCreateEmpty, but in pieces, and only up to what `enough` says its reader needs:
// the rest of the file is never read and costs no memory. The bytes returned are exactly
// that much (the whole file when it never says).
std::string ReadOrCreateEmptyAsNeeded(const std::filesystem::path& path, ReadEnough& enough);

}  // namespace paramkey::platform
