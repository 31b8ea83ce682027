// Reading an input file whole, in bytes. Every failure is a UserError that names the path
// and the system's reason.
#pragma once

#include <filesystem>
#include <string>

namespace paramkey::platform {

// Reads the file whole. A missing file is created empty first and reads as empty. Only a
// regular file is read (a directory, device or pipe is refused without waiting on it), into
// one buffer of its size; one larger than memory allows is a UserError.
std::string ReadOrCreateEmpty(const std::filesystem::path& path);
// The same for a file that must exist; a missing one is a UserError.
std::string ReadExisting(const std::filesystem::path& path);

}  // namespace paramkey::platform
