#include "app/windows_process.h"

#include <windows.h>

#include <cstdio>
#include <sstream>

#include "app/windows_text_box.h"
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
  // The handles as well as the C streams: what we write asks the handles whether there is a
  // console (a console started through `start /wait` gave the text to a box before).
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  FILE* ignored = nullptr;
  if (!outUsable) {
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    freopen_s(&ignored, "CONOUT$", "w", stdout);
  }
  if (!errUsable) {
    SetStdHandle(STD_ERROR_HANDLE, console);
    freopen_s(&ignored, "CONOUT$", "w", stderr);
  }
}

bool StartedByDoubleClick() {
  if (GetConsoleWindow() != nullptr) return false;
  // A desktop that someone sees: not a service's or a scheduled task's hidden window station,
  // and not session 0, where services run and no one logs on.
  USEROBJECTFLAGS flags{};
  const HWINSTA station = GetProcessWindowStation();
  if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) ||
      (flags.dwFlags & WSF_VISIBLE) == 0)
    return false;
  DWORD session = 0;
  return ProcessIdToSessionId(GetCurrentProcessId(), &session) && session != 0;
}

std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  // Two double quotes in a row have rules of their own; so has an empty line.
  if (line.empty() || line.find(u"\"\"") != std::u16string_view::npos) return std::nullopt;
  std::vector<std::u16string> args;
  size_t at = 0;
  // The program's name: up to the closing quote when it opens with one, else up to a blank;
  // a backslash is its own.
  if (line[0] == u'"') {
    const size_t end = line.find(u'"', 1);
    args.emplace_back(line.substr(1, end == std::u16string_view::npos ? end : end - 1));
    at = end == std::u16string_view::npos ? line.size() : end + 1;
  } else {
    while (at < line.size() && !blank(line[at])) ++at;
    args.emplace_back(line.substr(0, at));
  }
  for (;;) {
    while (at < line.size() && blank(line[at])) ++at;
    if (at == line.size()) return args;
    std::u16string arg;
    bool quoted = false;
    while (at < line.size() && (quoted || !blank(line[at]))) {
      size_t backslashes = 0;
      while (at < line.size() && line[at] == u'\\') ++backslashes, ++at;
      if (at < line.size() && line[at] == u'"') {
        // 2n backslashes and a quote: n of them, the quote opens or closes; 2n + 1: n of
        // them and the quote itself.
        arg.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1)
          arg += u'"';
        else
          quoted = !quoted;
        ++at;
      } else {
        arg.append(backslashes, u'\\');  // backslashes before anything else are themselves
        if (at < line.size() && (quoted || !blank(line[at]))) arg += line[at++];
      }
    }
    args.push_back(std::move(arg));
  }
}

std::vector<std::string> Utf8Arguments() {
  const wchar_t* line = GetCommandLineW();
  // wchar_t is a UTF-16 unit on Windows.
  auto split = SplitCommandLine(reinterpret_cast<const char16_t*>(line));
  if (!split) {
    // The rare line the system's own splitter is asked for: shell32 loads only for it.
    using Split = LPWSTR*(WINAPI*)(LPCWSTR, int*);
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    const auto splitter = shell ? reinterpret_cast<Split>(reinterpret_cast<void*>(
                                      GetProcAddress(shell, "CommandLineToArgvW")))
                                : nullptr;
    int argc = 0;
    wchar_t** argv = splitter ? splitter(line, &argc) : nullptr;
    if (!argv) return {};
    split.emplace();
    for (int i = 0; i < argc; ++i) split->emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    LocalFree(argv);
  }
  std::vector<std::string> args;
  for (const std::u16string& arg : *split) args.push_back(text::ToUtf8(arg));
  return args;
}

void UseSystemCodePage() {
  if (auto table = text::SingleByteCodePageTable(GetACP())) {
    static const text::CodePage kPage(*table);
    text::SetActiveCodePage(kPage);
  }
}

void PrepareProcess(int& argc, char**& argv) {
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

namespace {

// Wide on a console, so umlauts show whatever its code page; UTF-8 into a file or pipe.
void WriteTo(DWORD which, std::FILE* stream, const std::string& utf8Text) {
  const HANDLE h = GetStdHandle(which);
  DWORD mode = 0;
  if (h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode)) {
    std::fflush(stream);
    const std::u16string wide = text::FromUtf8(utf8Text);
    DWORD written = 0;
    WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fputs(utf8Text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace

void WriteError(const std::string& utf8Line) {
  WriteTo(STD_ERROR_HANDLE, stderr, utf8Line);
}

void ShowCommandLineText(const std::string& utf8Text, bool isError) {
  const DWORD which = isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  if (HandleIsUsable(which)) {
    WriteTo(which, isError ? stderr : stdout, utf8Text);
    return;
  }
  // Nobody to read a box either (a job, an agent, a task): the exit code says it, and
  // --output keeps the text. A box there would wait for ever.
  if (!StartedByDoubleClick()) return;
  // The box has the program's name as its title already; an error's first line (the reason)
  // stands apart, and the rest loses the indentation that lines up columns only on a console.
  const std::string prefix = "paramkey: ";
  std::istringstream lines(utf8Text.rfind(prefix, 0) == 0 ? utf8Text.substr(prefix.size())
                                                          : utf8Text);
  std::string body, line;
  for (bool first = true; std::getline(lines, line); first = false) {
    line.erase(0, line.find_first_not_of(' '));
    body += line + (first && isError ? "\n\n" : "\n");
  }
  ShowTextBox(body, isError);
}

}  // namespace paramkey::app
