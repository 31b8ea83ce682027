#include "platform/definition_setting.h"

#include <string>

#include "error/user_error.h"
#include "platform/reasons.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace paramkey::platform {

#ifdef _WIN32
namespace {

std::string Setting(const char* keyText) {
  return std::string("Die Einstellung ") + kDefinitionSettingName + " unter " + keyText;
}

// A drive and a folder (C:\cad\param.dat) or a share (\\server\cad\param.dat): said here,
// where the two forms are plain, rather than left to how a library reads Windows paths (the
// mingw build's std::filesystem took the share for relative).
bool IsFullPath(const std::wstring& path) {
  auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return true;
  return path.size() >= 3 &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
         path[1] == L':' && separator(path[2]);
}

class Key {
 public:
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// The value under one key: nothing when the key or the value is missing or it is empty.
std::optional<std::filesystem::path> SettingUnder(const wchar_t* subKey, const char* keyText) {
  Key key;
  LONG rc =
      RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Out());
  if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
  const std::wstring name(kDefinitionSettingName,
                          kDefinitionSettingName + sizeof kDefinitionSettingName - 1);
  std::wstring value;
  if (rc == ERROR_SUCCESS) {
    // REG_SZ, and REG_EXPAND_SZ with its %VARIABLES% expanded (asked for as REG_SZ: naming
    // REG_EXPAND_SZ too would mean without expansion). The size may grow between the two
    // calls when someone writes the value meanwhile.
    const DWORD types = RRF_RT_REG_SZ;
    for (;;) {
      DWORD bytes = 0;
      rc = RegGetValueW(key.Get(), nullptr, name.c_str(), types, nullptr, nullptr, &bytes);
      if (rc != ERROR_SUCCESS) break;
      value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
      bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
      rc = RegGetValueW(key.Get(), nullptr, name.c_str(), types, nullptr, value.data(), &bytes);
      if (rc == ERROR_MORE_DATA) continue;
      if (rc == ERROR_SUCCESS) value.resize(wcsnlen(value.c_str(), value.size()));
      break;
    }
  }
  if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (rc == ERROR_UNSUPPORTED_TYPE)
    throw error::UserError(Setting(keyText) +
                           " ist kein Text (REG_SZ). Bitte tragen Sie den Pfad der "
                           "Definitionsdatei als Zeichenfolge ein.");
  if (rc != ERROR_SUCCESS)
    throw error::UserError(Setting(keyText) + " kann nicht gelesen werden: " +
                           Reason(std::error_code(static_cast<int>(rc), std::system_category())) +
                           ".");
  if (value.empty()) return std::nullopt;
  std::filesystem::path file(value);
  // Relative to what? The working directory differs with every model.
  if (!IsFullPath(value))
    throw error::UserError(Setting(keyText) + " nennt " + error::QuotedPath(file) +
                           ", keinen vollständigen Pfad. Bitte tragen Sie ihn mit Laufwerk oder "
                           "Freigabe ein, zum Beispiel \\\\server\\cad\\param.dat.");
  return file;
}

constexpr wchar_t kPolicySubKey[] = L"SOFTWARE\\Policies\\paramkey";
constexpr wchar_t kMachineSubKey[] = L"SOFTWARE\\paramkey";

}  // namespace

// Group Policy writes under Policies; what it sets wins over what was set by hand or by the
// MSI, as everywhere in Windows.
std::optional<std::filesystem::path> DefinitionFileSetting() {
  if (auto file = SettingUnder(kPolicySubKey, kDefinitionPolicyKey)) return file;
  return SettingUnder(kMachineSubKey, kDefinitionSettingKey);
}

const char* DefinitionSettingKey() {
  try {
    if (SettingUnder(kPolicySubKey, kDefinitionPolicyKey)) return kDefinitionPolicyKey;
  } catch (const error::UserError&) {
    return kDefinitionPolicyKey;  // there, but unusable: the message is about it
  }
  return kDefinitionSettingKey;
}
#else
std::optional<std::filesystem::path> DefinitionFileSetting() {
  return std::nullopt;
}

const char* DefinitionSettingKey() {
  return kDefinitionSettingKey;
}
#endif

}  // namespace paramkey::platform
