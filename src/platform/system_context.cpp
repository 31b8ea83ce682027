#include "platform/system_context.h"

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <string_view>
#else
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>
#endif

namespace paramkey::platform {

#ifdef _WIN32

namespace {
std::string FromWide(const wchar_t* text, DWORD length) {
  const std::u8string utf8 = std::filesystem::path(std::wstring_view(text, length)).u8string();
  return {utf8.begin(), utf8.end()};
}
}  // namespace

std::string LoginName() {
  wchar_t name[257];
  DWORD size = sizeof name / sizeof name[0];
  if (!GetUserNameW(name, &size) || size == 0) return {};
  return FromWide(name, size - 1);  // the count holds the closing zero
}

std::string ComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof name / sizeof name[0];
  if (!GetComputerNameW(name, &size)) return {};
  return FromWide(name, size);
}

#else

// The name of the account the process runs as; the environment only where the account
// database knows none (a container with a bare uid).
std::string LoginName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name)
    return found->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return {};
}

std::string ComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

#endif

}  // namespace paramkey::platform
