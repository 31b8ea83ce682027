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

std::string Setting() {
  return std::string("Die Einstellung ") + kDefinitionSettingName + " unter " +
         kDefinitionSettingKey;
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

}  // namespace

std::optional<std::filesystem::path> DefinitionFileSetting() {
  Key key;
  LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\paramkey", 0,
                          KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Out());
  if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
  const std::wstring name(kDefinitionSettingName,
                          kDefinitionSettingName + sizeof kDefinitionSettingName - 1);
  std::wstring value;
  if (rc == ERROR_SUCCESS) {
    // REG_EXPAND_SZ comes back with %VARIABLES% expanded; the size may grow between the
    // two calls when someone writes the value meanwhile.
    const DWORD types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ;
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
    throw error::UserError(Setting() +
                           " ist kein Text (REG_SZ). Bitte tragen Sie den Pfad der "
                           "Definitionsdatei als Zeichenfolge ein.");
  if (rc != ERROR_SUCCESS)
    throw error::UserError(Setting() + " kann nicht gelesen werden: " +
                           Reason(std::error_code(static_cast<int>(rc), std::system_category())) +
                           ".");
  if (value.empty()) return std::nullopt;
  std::filesystem::path file(value);
  // Relative to what? The working directory differs with every model.
  if (!file.is_absolute())
    throw error::UserError(Setting() + " nennt " + error::QuotedPath(file) +
                           ", keinen vollständigen Pfad. Bitte tragen Sie ihn mit Laufwerk oder "
                           "Freigabe ein, zum Beispiel \\\\server\\cad\\param.dat.");
  return file;
}
#else
std::optional<std::filesystem::path> DefinitionFileSetting() {
  return std::nullopt;
}
#endif

}  // namespace paramkey::platform
