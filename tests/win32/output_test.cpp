// paramkey.exe's command-line modes started as separate processes the ways a job starts
// them: through cmd's `start /wait` with the output redirected, with no console on a desktop
// that nobody sees (an agent, a scheduled task), and by a double-click (no console, the
// user's desktop). Only the last may show a box; every other start ends by itself, and
// --output keeps the report.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "test_support.h"

namespace {
namespace fs = std::filesystem;
using paramkey::test::ReadBytes;
using paramkey::test::TempDir;
using paramkey::test::WriteBytes;

constexpr DWORD kEnough = 60000;  // ms: a start that takes longer waits for someone
constexpr wchar_t kHiddenStation[] = L"paramkey-unsichtbar";

std::wstring Quoted(const fs::path& path) {
  return L"\"" + path.wstring() + L"\"";
}

// The build's path is a Linux one; Wine's drive Z: is the root.
std::wstring Program() {
  std::wstring path = fs::path(PARAMKEY_EXE).wstring();
  if (path.starts_with(L"/")) path = L"Z:" + path;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return L"\"" + path + L"\"";
}

// A definition file with many broken lines: its report is far taller than any screen.
fs::path LongBadFile(const TempDir& dir) {
  std::string bytes = "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 0; i < 200; ++i) bytes += "NAME" + std::to_string(i) + "|Beschriftung|STRING\r\n";
  const fs::path file = dir / "param-neu.dat";
  WriteBytes(file, bytes);
  return file;
}

// A window station with a desktop that is never shown, as a service's or a task's.
std::wstring HiddenDesktop() {
  static const bool kMade = [] {
    const HWINSTA station = CreateWindowStationW(kHiddenStation, 0, WINSTA_ALL_ACCESS, nullptr);
    if (!station) return false;
    const HWINSTA own = GetProcessWindowStation();
    SetProcessWindowStation(station);
    const HDESK desktop = CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    SetProcessWindowStation(own);
    return desktop != nullptr;
  }();
  EXPECT_TRUE(kMade);
  return std::wstring(kHiddenStation) + L"\\Default";
}

struct Finished {
  bool inTime = false;
  DWORD exitCode = 0;
};

class Process {
 public:
  // Starts `commandLine` without a console and without standard handles, on `desktop` (the
  // user's when empty); `flags` adds to DETACHED_PROCESS.
  Process(std::wstring commandLine, std::wstring desktop = {}, DWORD flags = DETACHED_PROCESS) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!desktop.empty()) startup.lpDesktop = desktop.data();
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                              nullptr, &startup, &info_);
    EXPECT_TRUE(started_) << "cannot start: " << fs::path(commandLine).string();
  }
  ~Process() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  Finished Wait(DWORD ms = kEnough) {
    Finished result;
    if (!started_) return result;
    result.inTime = WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
    GetExitCodeProcess(info_.hProcess, &result.exitCode);
    return result;
  }

  DWORD Id() const { return info_.dwProcessId; }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

// A visible top-level window titled "paramkey": a box, of this program or of a child.
BOOL CALLBACK FindBox(HWND window, LPARAM out) {
  wchar_t title[32] = {};
  GetWindowTextW(window, title, 32);
  if (IsWindowVisible(window) && std::wstring(title) == L"paramkey") {
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
  }
  return TRUE;
}

HWND AnyBox() {
  HWND found = nullptr;
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Waits for the process to end, and fails the test if a box showed meanwhile.
Finished WaitWithoutBox(Process& process) {
  for (DWORD waited = 0; waited < kEnough; waited += 50) {
    EXPECT_EQ(AnyBox(), nullptr) << "a box opened";
    if (AnyBox()) return {};
    const Finished finished = process.Wait(50);
    if (finished.inTime) return finished;
  }
  return {};
}

// `start "" /wait` with the output redirected by cmd, LIESMICH's form in a job: cmd's
// console is hidden, as a job's is.
TEST(Output, StartWaitRedirectedEndsWithoutABox) {
  TempDir dir;
  const fs::path bad = LongBadFile(dir);
  const fs::path redirected = dir / "out.json";
  const fs::path kept = dir / "kept.json";
  struct Case {
    const char* name;
    std::wstring arguments;
    DWORD exitCode;
  };
  const Case cases[] = {
      {"check", L"--check -d " + Quoted(bad) + L" --format json", 1},
      {"output", L"--check -d " + Quoted(bad) + L" --format json --output " + Quoted(kept), 1},
      {"help", L"--help", 0},
      {"usage", L"--bogus", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Process cmd(L"cmd.exe /c \"start \"\" /wait " + Program() + L" " + c.arguments + L" > " +
                    Quoted(redirected) + L"\"",
                {}, CREATE_NO_WINDOW);
    const Finished finished = WaitWithoutBox(cmd);
    EXPECT_TRUE(finished.inTime);
    EXPECT_EQ(finished.exitCode, c.exitCode);
  }
  const std::string json = ReadBytes(kept);
  EXPECT_EQ(json.rfind("{\n  \"format\": \"paramkey-check\"", 0), 0u) << json;
  EXPECT_NE(json.find("\"errors\": 200,"), std::string::npos);
}

// No console and no one at the desktop: nothing may wait for an answer, and what --output
// names is there, whole, for every format.
TEST(Output, NoConsoleOnAHiddenDesktopNeverWaits) {
  TempDir dir;
  const fs::path bad = LongBadFile(dir);
  const fs::path missing = dir / "fehlt.dat";
  struct Case {
    const char* name;
    std::wstring arguments;
    DWORD exitCode;
    const char* file;   // what --output must have written, or nullptr
    const char* holds;  // a piece of it
  };
  const Case cases[] = {
      {"text", L"--check -d " + Quoted(bad), 1, nullptr, nullptr},
      {"text output", L"--check -d " + Quoted(bad) + L" --output " + Quoted(dir / "a.txt"), 1,
       "a.txt", "param-neu.dat:2:"},
      {"gnu output",
       L"--check --format gnu -d " + Quoted(bad) + L" --output " + Quoted(dir / "a.gnu"), 1,
       "a.gnu", "param-neu.dat:2:"},
      {"sarif output",
       L"--check --format sarif -d " + Quoted(bad) + L" --output " + Quoted(dir / "a.sarif"), 1,
       "a.sarif", "\"version\": \"2.1.0\""},
      {"unreadable json",
       L"--check --format json -d " + Quoted(missing) + L" --output " + Quoted(dir / "b.json"), 3,
       "b.json", "\"error\": {"},
      {"batch", L"--batch -C " + Quoted(dir.Path()) + L" -d " + Quoted(missing), 1, nullptr,
       nullptr},
      {"help", L"--help", 0, nullptr, nullptr},
      {"version", L"--version", 0, nullptr, nullptr},
      {"usage", L"--check --gibt-es-nicht", 2, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Process process(Program() + L" " + c.arguments, HiddenDesktop());
    const Finished finished = process.Wait();
    EXPECT_TRUE(finished.inTime);
    EXPECT_EQ(finished.exitCode, c.exitCode);
    if (c.file) {
      const std::string bytes = ReadBytes(dir / c.file);
      EXPECT_NE(bytes.find(c.holds), std::string::npos) << bytes.substr(0, 300);
    }
  }
  // Written whole: no temporary file beside the reports.
  EXPECT_EQ(dir.Names(),
            (std::vector<std::string>{"a.gnu", "a.sarif", "a.txt", "b.json", "param-neu.dat"}));
}

// A double-click: the report in a box that fits the work area and scrolls; OK ends the run
// with the check's exit code. With --output the file gets the report and no box opens.
TEST(Output, DoubleClickShowsABoxThatFitsTheScreen) {
  TempDir dir;
  const fs::path bad = LongBadFile(dir);
  {
    Process process(Program() + L" --check -d " + Quoted(bad) + L" --output " +
                    Quoted(dir / "out.txt"));
    const Finished finished = WaitWithoutBox(process);
    EXPECT_TRUE(finished.inTime);
    EXPECT_EQ(finished.exitCode, 1u);
    EXPECT_NE(ReadBytes(dir / "out.txt").find("200 Fehler"), std::string::npos);
  }
  Process process(Program() + L" --check -d " + Quoted(bad));
  HWND box = nullptr;
  for (int i = 0; i < 600 && !box; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    box = AnyBox();
  }
  ASSERT_NE(box, nullptr) << "no box after a double-click";
  DWORD owner = 0;
  GetWindowThreadProcessId(box, &owner);
  EXPECT_EQ(owner, process.Id());

  RECT frame{};
  GetWindowRect(box, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  EXPECT_GE(frame.left, area.left);
  EXPECT_GE(frame.top, area.top);
  EXPECT_LE(frame.right, area.right);
  EXPECT_LE(frame.bottom, area.bottom);

  const HWND field = FindWindowExW(box, nullptr, L"EDIT", nullptr);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(GetWindowLongW(field, GWL_STYLE) & WS_VSCROLL);
  // Asked of the control itself: GetWindowText gives another process's controls' captions.
  std::wstring shown(static_cast<size_t>(SendMessageW(field, WM_GETTEXTLENGTH, 0, 0)), L'\0');
  SendMessageW(field, WM_GETTEXT, shown.size() + 1, reinterpret_cast<LPARAM>(shown.data()));
  EXPECT_NE(shown.find(L"200 Fehler"), std::wstring::npos);
  // More lines than fit: the end is reached by scrolling.
  EXPECT_EQ(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SendMessageW(field, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_GT(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0), 100);

  const HWND ok = FindWindowExW(box, nullptr, L"BUTTON", L"OK");
  ASSERT_NE(ok, nullptr);
  RECT okFrame{};
  GetWindowRect(ok, &okFrame);
  EXPECT_LE(okFrame.bottom, area.bottom);
  PostMessageW(box, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(ok));
  const Finished finished = process.Wait();
  EXPECT_TRUE(finished.inTime);
  EXPECT_EQ(finished.exitCode, 1u);
}

}  // namespace
