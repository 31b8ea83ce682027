// Renders every window and dialog of the Win32 backend to BMP files, for the README's
// pictures: run under Wine with a display, then convert to PNG.
//   win32_render_windows <fixture dir> <out dir>
#include "ui/win32/win32_toolkit.h"
// after the SDK header
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/param_tables.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"

namespace fs = std::filesystem;
using namespace paramkey;
using namespace paramkey::ui;
using namespace paramkey::ui::win32;

namespace {

fs::path outDir;

// Lets the windows paint.
void Pump() {
  for (int i = 0; i < 30; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

void CaptureRect(RECT r, const char* name);

// What the screen shows inside the window's outer rectangle, as a 24-bit BMP.
void Capture(HWND window, const char* name) {
  RECT r;
  GetWindowRect(window, &r);
  CaptureRect(r, name);
}

// The shown window of this thread whose class is `cls`, or nullptr.
struct Search {
  const wchar_t* cls;
  HWND found;
};
BOOL CALLBACK FindShownOfClass(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  if (std::wstring(cls) != search->cls || !IsWindowVisible(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}
HWND FindShown(const wchar_t* cls) {
  Search search{cls, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindShownOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK FindToolTipsOf(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == search->first)
    search->second = hwnd;
  return TRUE;
}

// The window with the control's tooltip shown below the control's middle, as hovering shows
// it: the tool is tracked there for the picture, and asks for its text as it always does.
void CaptureWithToolTip(HWND frame, HWND control, const char* name) {
  std::pair<HWND, HWND> search(frame, nullptr);
  EnumThreadWindows(GetCurrentThreadId(), &FindToolTipsOf, reinterpret_cast<LPARAM>(&search));
  HWND tips = search.second;
  RECT c;
  GetWindowRect(control, &c);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  RECT r;
  GetWindowRect(frame, &r);
  if (tips && SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
    tool.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tips, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tips, TTM_TRACKPOSITION, 0, MAKELPARAM((c.left + c.right) / 2, c.bottom + 2));
    SendMessageW(tips, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    Pump();
    RECT t;
    GetWindowRect(tips, &t);
    UnionRect(&r, &r, &t);
    CaptureRect(r, name);
    SendMessageW(tips, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    tool.uFlags &= ~static_cast<UINT>(TTF_TRACK | TTF_ABSOLUTE);
    SendMessageW(tips, TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    Pump();
  } else {
    std::fprintf(stderr, "win32_render_windows: no tooltip for %s\n", name);
    CaptureRect(r, name);
  }
}

void CaptureRect(RECT r, const char* name) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const int stride = ((w * 3 + 3) / 4) * 4;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
  const fs::path file = outDir / (std::string(name) + ".bmp");
  if (FILE* f = _wfopen(file.c_str(), L"wb")) {
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
    fwrite(bits, 1, static_cast<size_t>(stride * h), f);
    fclose(f);
  }
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// A box that opens during `action` is painted, captured and answered.
struct Step {
  const char* picture;
  const wchar_t* typed;  // input boxes: the answer; nullptr for message boxes
  int button;
};
std::vector<Step> steps;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  static bool busy = false;
  if (busy || steps.empty()) return;
  HWND dialog = FindShown(L"#32770");
  if (!dialog) return;
  busy = true;
  const Step step = steps.front();
  steps.erase(steps.begin());
  if (step.typed) {
    HWND edit = GetDlgItem(dialog, kInputEditId);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.typed));
    SendMessageW(edit, EM_SETSEL, 0, -1);
  }
  Pump();
  Capture(dialog, step.picture);
  SendMessageW(GetDlgItem(dialog, step.button), BM_CLICK, 0, 0);
  busy = false;
}

void WithBoxes(std::vector<Step> boxes, const std::function<void()>& action) {
  steps = std::move(boxes);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &OnTimer);
  action();
  KillTimer(nullptr, timer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: win32_render_windows <fixture dir> <out dir>\n");
    return 2;
  }
  const fs::path fixtures = fs::u8path(argv[1]);
  outDir = fs::u8path(argv[2]);
  const fs::path work = outDir / "work";
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy_file(fixtures / "win32_param.inf", work / "param.inf");
  session::Paths paths;
  paths.definitionFile = fixtures / "win32_param.dat";
  paths.workingDirectory = work;

  int toolkitArgc = 1;
  auto toolkit = CreateToolkit(toolkitArgc, argv, u"paramkey");
  data::ParamTables tables;
  WindowsApp app(*toolkit, tables, paths);
  app.Start();
  Window& main = app.Main().Form();
  auto click = [](Window& w, const char* name) {
    SendMessageW(ControlHandle(w, name), BM_CLICK, 0, 0);
  };
  auto menu = [](Window& w, const char* command) {
    SendMessageW(FrameHandle(w), WM_COMMAND, MAKEWPARAM(MenuCommandId(w, command), 0), 0);
  };
  Pump();
  Capture(FrameHandle(main), "win32-main");

  const struct {
    const char* button;
    data::ParamGroup group;
    const char* picture;
    const char* back;
  } lists[] = {
      {"Hauptparameter", data::ParamGroup::Main, "win32-hauptparameter", "M_zurück"},
      {"Zusatzparameter", data::ParamGroup::Additional, "win32-zusatzparameter", "M_zuruck"}};
  for (const auto& l : lists) {
    click(main, l.button);
    Pump();
    Capture(FrameHandle(app.List(l.group).Form()), l.picture);
    menu(app.List(l.group).Form(), l.back);
  }

  // The designer's aids: a decimal comma typed into MASSE (row 3) is marked, WERKSTOFF
  // (row 2) tells where its value came from, and Ctrl+F searches.
  {
    click(main, "Hauptparameter");
    Window& list = app.List(data::ParamGroup::Main).Form();
    HWND masse = ControlHandle(list, "Tex", 3);
    SendMessageW(masse, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12,5"));
    Pump();
    CaptureWithToolTip(FrameHandle(list), masse, "win32-wert-markiert");
    CaptureWithToolTip(FrameHandle(list), ControlHandle(list, "Tex", 2), "win32-wert-herkunft");
    SetFocus(ControlHandle(list, "Tex", 1));
    WithBoxes({{"win32-suchen", L"werk", IDOK}}, [&] {
      BYTE keys[256];
      GetKeyboardState(keys);
      keys[VK_CONTROL] = 0x80;
      SetKeyboardState(keys);
      MSG msg{};
      msg.hwnd = GetFocus();
      msg.message = WM_KEYDOWN;
      msg.wParam = 'F';
      RouteMessage(*toolkit, msg);
      keys[VK_CONTROL] = 0;
      SetKeyboardState(keys);
    });
    SendMessageW(masse, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0"));
    menu(list, "M_zurück");
  }

  click(main, "CSpezial");
  Window& special = app.List(data::ParamGroup::Special).Form();
  WithBoxes({{"win32-input-name", L"GEWICHT", IDOK}, {"win32-input-type", nullptr, IDOK}},
            [&] { menu(special, "M_Neu"); });
  SendMessageW(ControlHandle(special, "Tex", 3), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12,5"));
  Pump();
  Capture(FrameHandle(special), "win32-spezialparameter");
  menu(special, "M_zuruck");

  WithBoxes({{"win32-message-abbruch", nullptr, IDNO}}, [&] { click(main, "Abbruch"); });
  // Both marks and the status line: MASSE "12,5" (a doubt) and BENENNUNG with a ";"
  // (refused, focused). PARAMETER SETZEN refuses it by list and caption; corrected, the
  // question before writing names MASSE and the listing's PREIS "12,50".
  {
    click(main, "Hauptparameter");
    Window& list = app.List(data::ParamGroup::Main).Form();
    HWND name = ControlHandle(list, "Tex", 1);
    std::wstring before(static_cast<size_t>(GetWindowTextLengthW(name)) + 1, L'\0');
    before.resize(
        static_cast<size_t>(GetWindowTextW(name, before.data(), static_cast<int>(before.size()))));
    SendMessageW(ControlHandle(list, "Tex", 3), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12,5"));
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Deckel; links"));
    SetFocus(name);
    Pump();
    Capture(FrameHandle(list), "win32-marken-statuszeile");
    menu(list, "M_zurück");
    WithBoxes({{"win32-message-refused", nullptr, kQuestionBackId}},
              [&] { click(main, "Setzen"); });
    click(main, "Hauptparameter");
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before.c_str()));
    menu(list, "M_zurück");
    WithBoxes({{"win32-frage", nullptr, kQuestionBackId}}, [&] { click(main, "Setzen"); });
  }
  // The site's rules in the main parameters (the test fixtures' rules), in a second run on
  // the same toolkit: WERKSTOFF's closed list lacks the model's value, which stays first and
  // marked, with the rule and the help in the tooltip; the list opened; a value out of
  // MASSE's range.
  {
    main.Hide();
    const fs::path rulesWork = work / "regeln";
    fs::create_directories(rulesWork);
    fs::copy_file(fixtures / "rules" / "ui_rules.inf", rulesWork / "param.inf");
    session::Paths rulesPaths;
    rulesPaths.definitionFile = fixtures / "rules" / "ui_rules.dat";
    rulesPaths.workingDirectory = rulesWork;
    data::ParamTables rulesTables;
    WindowsApp rules(*toolkit, rulesTables, rulesPaths);
    rules.Start();
    click(rules.Main().Form(), "Hauptparameter");
    Window& list = rules.List(data::ParamGroup::Main).Form();
    const HWND frame = FrameHandle(list);
    const HWND werkstoff = ControlHandle(list, "Tex", 1);
    // Focused, a closed list draws its value as selected, over the mark.
    SetFocus(ControlHandle(list, "Tex", 5));
    Pump();
    CaptureWithToolTip(frame, werkstoff, "win32-regel-auswahl");
    SendMessageW(werkstoff, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    RECT r;
    GetWindowRect(frame, &r);
    if (GetComboBoxInfo(werkstoff, &info) && info.hwndList) {
      RECT dropped;
      GetWindowRect(info.hwndList, &dropped);
      UnionRect(&r, &r, &dropped);
    }
    CaptureRect(r, "win32-regel-liste");
    SendMessageW(werkstoff, CB_SHOWDROPDOWN, FALSE, 0);
    const HWND masse = ControlHandle(list, "Tex", 3);
    SendMessageW(masse, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"6000"));
    Pump();
    CaptureWithToolTip(frame, masse, "win32-regel-markiert");

    // Conditions and locks (ui_conditions.dat), in a third run: OBERFLAECHE's list once
    // 1.4301 is picked above it, opened, the model's value first and marked; then
    // ZEICHNUNGSNUMMER, locked while FREIGABE is YES, with its tooltip.
    list.Hide();
    const fs::path conditionsWork = work / "bedingungen";
    fs::create_directories(conditionsWork);
    fs::copy_file(fixtures / "rules" / "ui_conditions.inf", conditionsWork / "param.inf");
    session::Paths conditionsPaths;
    conditionsPaths.definitionFile = fixtures / "rules" / "ui_conditions.dat";
    conditionsPaths.workingDirectory = conditionsWork;
    data::ParamTables conditionsTables;
    WindowsApp conditions(*toolkit, conditionsTables, conditionsPaths);
    conditions.Start();
    click(conditions.Main().Form(), "Hauptparameter");
    Window& dependent = conditions.List(data::ParamGroup::Main).Form();
    const HWND dependentFrame = FrameHandle(dependent);
    const HWND material = ControlHandle(dependent, "Tex", 1);
    SetFocus(material);
    SendMessageW(material, WM_CHAR, L'1', 0);  // 1.4301
    const HWND finish = ControlHandle(dependent, "Tex", 2);
    SetFocus(finish);
    Pump();
    SendMessageW(finish, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    GetWindowRect(dependentFrame, &r);
    COMBOBOXINFO finishInfo{};
    finishInfo.cbSize = sizeof finishInfo;
    if (GetComboBoxInfo(finish, &finishInfo) && finishInfo.hwndList) {
      RECT dropped;
      GetWindowRect(finishInfo.hwndList, &dropped);
      UnionRect(&r, &r, &dropped);
    }
    CaptureRect(r, "win32-regel-bedingung");
    SendMessageW(finish, CB_SHOWDROPDOWN, FALSE, 0);
    const HWND number = ControlHandle(dependent, "Tex", 6);
    SetFocus(number);
    Pump();
    CaptureWithToolTip(dependentFrame, number, "win32-regel-gesperrt");
    toolkit->EndProgram(0);
  }
  toolkit->EndProgram(0);
  fs::remove_all(work);
  return 0;
}
