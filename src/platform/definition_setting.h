// The machine's setting that names the site's definition file, for sites that keep one
// param.dat on a share: on Windows the value Definitionsdatei under HKLM\SOFTWARE\paramkey
// (the MSI's property DEFINITIONSDATEI writes it). Other systems have no such setting.
#pragma once

#include <filesystem>
#include <optional>

namespace paramkey::platform {

// How messages and the help name the setting.
inline constexpr char kDefinitionSettingName[] = "Definitionsdatei";
inline constexpr char kDefinitionSettingKey[] = "HKLM\\SOFTWARE\\paramkey";

// The file the setting names; nothing when the key or the value is missing or the value is
// empty. Read from the 64-bit registry on every Windows, so that the 32-bit and the 64-bit
// program see the one setting of the machine. A value that is there but cannot be used (not
// text, a relative path) is a UserError that names the setting.
std::optional<std::filesystem::path> DefinitionFileSetting();

}  // namespace paramkey::platform
