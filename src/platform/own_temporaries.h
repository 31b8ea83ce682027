// The files this program leaves beside a target while it works on it, and their clean-up
// after a run that was killed before it could remove them.
#pragma once

#include <filesystem>
#include <string_view>

namespace paramkey::platform {

// What marks a file beside a target as this program's own: the temporary file of a write
// (target + ".tmp" + pid + "-" + serial, as every earlier version named it) and the probe
// (target + ".probe" + pid); only these exact shapes, digits where digits are.
inline constexpr char kTemporaryMark[] = ".tmp";
inline constexpr char kProbeMark[] = ".probe";
bool IsOwnTemporaryName(std::string_view name, std::string_view targetName);

// Removes the temporary and probe files of `target` that a killed run left behind. Only
// while no other run can be writing them (the directory lock is held). Never throws.
void RemoveOwnTemporaries(const std::filesystem::path& target);

}  // namespace paramkey::platform
