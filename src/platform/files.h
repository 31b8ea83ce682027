// Platform layer: whole-file reading, atomic writing, and the program's own folder, in bytes
// only. Every failure is a UserError that names the path and the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace paramkey::platform {

// Reads the file whole. A missing file is created empty first and reads as empty.
std::string ReadOrCreateEmpty(const std::filesystem::path& path);

// The target holds exactly `bytes` afterwards, or is untouched: the bytes go to a new
// file beside it, are flushed to disk, and that file is renamed over the target. No
// temporary file is left behind, whatever fails.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Afterwards no file of that name exists; a missing one is fine.
void RemoveIfExists(const std::filesystem::path& path);

// Creates the file empty and removes it again: fails with a UserError where it could not be
// written later. The file must not exist.
void CheckCanCreate(const std::filesystem::path& path);

// The folder that holds the running program file.
std::filesystem::path ProgramDirectory();

}  // namespace paramkey::platform
