#include "app/windows_process.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>

#include "text/code_page.h"
#include "text/system_code_page.h"

namespace paramkey::app {
namespace {

bool HandleIsUsable(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void AttachParentConsole() {
  const bool outUsable = HandleIsUsable(STD_OUTPUT_HANDLE);
  const bool errUsable = HandleIsUsable(STD_ERROR_HANDLE);
  if (outUsable && errUsable) return;  // redirected by the caller: keep it
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* ignored = nullptr;
  if (!outUsable) freopen_s(&ignored, "CONOUT$", "w", stdout);
  if (!errUsable) freopen_s(&ignored, "CONOUT$", "w", stderr);
}

std::vector<std::string> Utf8Arguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  if (!argv) return args;
  // wchar_t is a UTF-16 unit on Windows.
  for (int i = 0; i < argc; ++i)
    args.push_back(text::ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  LocalFree(argv);
  return args;
}

void UseSystemCodePage() {
  if (auto table = text::SingleByteCodePageTable(GetACP())) {
    static const text::CodePage page(*table);
    text::SetActiveCodePage(page);
  }
}

void PrepareWindowsProcess(int& argc, char**& argv) {
  AttachParentConsole();
  UseSystemCodePage();
  static std::vector<std::string> utf8Args = Utf8Arguments();
  static std::vector<char*> utf8Argv;
  if (utf8Args.empty()) return;
  for (auto& arg : utf8Args) utf8Argv.push_back(arg.data());
  utf8Argv.push_back(nullptr);
  argc = static_cast<int>(utf8Args.size());
  argv = utf8Argv.data();
}

void WriteError(const std::string& utf8Line) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (err != nullptr && err != INVALID_HANDLE_VALUE && GetConsoleMode(err, &mode)) {
    std::fflush(stderr);
    const std::u16string wide = text::FromUtf8(utf8Line);
    DWORD written = 0;
    WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fputs(utf8Line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace paramkey::app
