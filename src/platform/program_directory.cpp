#include "platform/program_directory.h"

#include "error/user_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace paramkey::platform {

// The definition file lies beside the program, whatever directory the CAD macro starts us
// in, so the folder comes from the running executable and never from the working directory.
std::filesystem::path ProgramDirectory() {
#ifdef _WIN32
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) throw error::UserError("Der Ordner des Programms kann nicht ermittelt werden.");
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return std::filesystem::path(buf).parent_path();
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    throw error::UserError("Der Ordner des Programms kann nicht ermittelt werden: " + ec.message() +
                           ".");
  return exe.parent_path();
#endif
}

}  // namespace paramkey::platform
