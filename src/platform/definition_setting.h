// The machine's setting that names the site's definition file, for sites that keep one
// param.dat on a share: on Windows the value Definitionsdatei under
// HKLM\SOFTWARE\Policies\paramkey (set by Group Policy, paramkey.admx) or else under
// HKLM\SOFTWARE\paramkey (the MSI's property DEFINITIONSDATEI writes it). Other systems have
// no such setting.
#pragma once

#include <filesystem>
#include <optional>

namespace paramkey::platform {

// How messages and the help name the setting.
inline constexpr char kDefinitionSettingName[] = "Definitionsdatei";
inline constexpr char kDefinitionSettingKey[] = "HKLM\\SOFTWARE\\paramkey";
inline constexpr char kDefinitionPolicyKey[] = "HKLM\\SOFTWARE\\Policies\\paramkey";

// The file the setting names, the policy's before the machine's; nothing when neither key
// has a value that is not empty. Read from the 64-bit registry on every Windows, so that the 32-bit
// and the 64-bit program see the one setting of the machine. A value that is there but cannot be
// used (not text, a relative path) is a UserError that names the setting.
std::optional<std::filesystem::path> DefinitionFileSetting();

// The key whose value DefinitionFileSetting takes, for the messages about it: the policy's
// when it holds a value, else kDefinitionSettingKey.
const char* DefinitionSettingKey();

}  // namespace paramkey::platform
