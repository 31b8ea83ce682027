#include "ui/win32/win32_support.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/toolkit/toolkit.h"
#include "ui/win32/win32_toolkit.h"

namespace paramkey::ui::win32 {
namespace {

// Windows 10 (1607) functions, looked up so that the exe still starts on older systems.
template <class F>
F User32(const char* name) {
  // Loaded, not only looked up: the exe loads user32 with its first call into it, which may
  // come after this.
  static const HMODULE kUser32 = LoadLibraryW(L"user32.dll");
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(kUser32, name)));
}
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

int Scale(int value, UINT to, UINT from) {
  return MulDiv(value, static_cast<int>(to), static_cast<int>(from));
}

}  // namespace

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOf(HWND window) {
  static const auto kGetDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (kGetDpiForWindow && window) {
    const UINT dpi = kGetDpiForWindow(window);
    if (dpi > 0) return dpi;
  }
  return SystemDpi();
}

int ScrollBarWidth(UINT dpi) {
  static const auto kMetricsForDpi = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (kMetricsForDpi) return kMetricsForDpi(SM_CXVSCROLL, dpi);
  return Scale(GetSystemMetrics(SM_CXVSCROLL), dpi, SystemDpi());
}

HFONT CreateMessageFont(UINT dpi) {
  static const auto kInfoForDpi =
      User32<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (kInfoForDpi && kInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return CreateFontIndirectW(&metrics.lfMessageFont);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    metrics.lfMessageFont.lfHeight = Scale(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

FrameMetrics FrameMetricsOf(DWORD style, DWORD exStyle, bool menu, UINT dpi) {
  static const auto kAdjustForDpi = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT r{0, 0, 0, 0};
  if (kAdjustForDpi)
    kAdjustForDpi(&r, style, menu, exStyle, dpi);
  else
    AdjustWindowRectEx(&r, style, menu, exStyle);
  return {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top),
          static_cast<int>(-r.left), static_cast<int>(-r.top)};
}

RECT WorkAreaAt(POINT topLeft, int width, int height) {
  const RECT place{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

void CentreOnOwner(HWND box, HWND owner) {
  RECT boxRect, around;
  GetWindowRect(box, &boxRect);
  if (!owner || !GetWindowRect(owner, &around))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  const int width = boxRect.right - boxRect.left, height = boxRect.bottom - boxRect.top;
  POINT place{around.left + (around.right - around.left - width) / 2,
              around.top + (around.bottom - around.top - height) / 2};
  const RECT work = WorkAreaAt(place, width, height);
  place.x = std::max(work.left, std::min(place.x, static_cast<LONG>(work.right - width)));
  place.y = std::max(work.top, std::min(place.y, static_cast<LONG>(work.bottom - height)));
  SetWindowPos(box, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// MessageBoxW places its box itself, on the screen, while it handles WM_INITDIALOG (a
// system-modal box also activates itself in between, so the activation is too early): a hook
// on the window procedures' returns moves it right after that, before it is seen. One box at
// a time per thread: the boxes are modal.
thread_local HHOOK boxHook = nullptr;
thread_local HWND boxOwner = nullptr;

LRESULT CALLBACK CentreBoxHook(int code, WPARAM wp, LPARAM lp) {
  const HHOOK hook = boxHook;
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  if (code == HC_ACTION && call->message == WM_INITDIALOG) {
    CentreOnOwner(call->hwnd, boxOwner);
    UnhookWindowsHookEx(hook);
    boxHook = nullptr;
  }
  return CallNextHookEx(hook, code, wp, lp);
}

}  // namespace

int CentredMessageBox(HWND owner, const std::u16string& text, const std::u16string& title,
                      UINT flags) {
  boxOwner = owner;
  boxHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &CentreBoxHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, Wide(text), Wide(title), flags);
  if (boxHook) UnhookWindowsHookEx(boxHook);
  boxHook = nullptr;
  return answer;
}

HICON WindowIconHandle(int size) {
  const IconImage& image = WindowIcon();
  const int n = IconImage::kSize;
  size = std::clamp(size, 16, n);
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;  // top-down rows
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  auto* out = static_cast<DWORD*>(bits);
  std::vector<BYTE> mask(static_cast<size_t>(((size + 15) / 16) * 2 * size), 0);
  const int maskStride = ((size + 15) / 16) * 2;
  const int step = n / size;  // 1, or 2 for the small icon
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The average of the step x step source pixels; transparent ones add no colour.
      unsigned r = 0, g = 0, b = 0, opaque = 0;
      for (int dy = 0; dy < step; ++dy)
        for (int dx = 0; dx < step; ++dx) {
          const char ch = image.rows[y * step + dy][x * step + dx];
          const int index = ch >= 'a' ? ch - 'a' + 10 : ch - '0';
          if (index == image.transparentIndex) continue;
          const unsigned rgb = image.palette[index];
          r += (rgb >> 16) & 0xFF;
          g += (rgb >> 8) & 0xFF;
          b += rgb & 0xFF;
          ++opaque;
        }
      DWORD pixel = 0;
      if (opaque * 2 >= static_cast<unsigned>(step * step)) {
        pixel = 0xFF000000u | ((r / opaque) << 16) | ((g / opaque) << 8) | (b / opaque);
      } else {
        mask[static_cast<size_t>(y * maskStride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
      out[y * size + x] = pixel;
    }
  }
  HBITMAP monochrome = CreateBitmap(size, size, 1, 1, mask.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = monochrome;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(monochrome);
  return icon;
}

// ---------------------------------------------------------------------------------------
// The input box, a dialog built in memory (no resource script needed for it).

namespace {

class TemplateWriter {
 public:
  void Word(WORD w) { data_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void String(const wchar_t* s) {
    for (; *s; ++s) Word(static_cast<WORD>(*s));
    Word(0);
  }
  void AlignDword() {
    if (data_.size() % 2) Word(0);
  }
  void Item(DWORD style, int x, int y, int cx, int cy, WORD id, WORD atom, const wchar_t* text) {
    AlignDword();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);  // extended style
    for (int v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
    Word(id);
    Word(0xFFFF);  // predefined class by atom
    Word(atom);
    String(text);
    Word(0);  // no creation data
  }
  const WORD* Data() const { return data_.data(); }

 private:
  std::vector<WORD> data_;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;

struct InputState {
  const std::u16string* prompt;
  const std::u16string* title;
  const std::u16string* defaultText;
  std::u16string answer;
};

// The prompt as tall as its text (at least as the two buttons beside it), the edit field right
// under it and the box's bottom under that: a one-line prompt leaves no empty gap, a long one
// is not cut off.
void FitToPrompt(HWND dialog, const std::u16string& prompt) {
  HWND label = GetDlgItem(dialog, kInputPromptId);
  HWND edit = GetDlgItem(dialog, kInputEditId);
  const auto rectIn = [dialog](HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT labelRect = rectIn(label), cancelRect = rectIn(GetDlgItem(dialog, IDCANCEL));
  RECT editRect = rectIn(edit);
  RECT gap{0, 0, 7, 7};  // dialog units, the margin of the template
  MapDialogRect(dialog, &gap);

  RECT text{0, 0, labelRect.right - labelRect.left, 0};
  HDC dc = GetDC(label);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  DrawTextW(dc, Wide(prompt), static_cast<int>(prompt.size()), &text,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
  SelectObject(dc, old);
  ReleaseDC(label, dc);

  const int labelHeight = static_cast<int>(text.bottom);
  SetWindowPos(label, nullptr, 0, 0, labelRect.right - labelRect.left, labelHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int editTop =
      static_cast<int>(std::max(labelRect.top + labelHeight, cancelRect.bottom) + gap.bottom);
  const int editHeight = editRect.bottom - editRect.top;
  SetWindowPos(edit, nullptr, editRect.left, editTop, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  RECT outer, inside;
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &inside);
  const int frame = (outer.bottom - outer.top) - inside.bottom;
  SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left,
               editTop + editHeight + gap.bottom + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK InputProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<InputState*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      SetWindowTextW(dialog, Wide(*state->title));
      // paramkey's icon, not the system's default one.
      SendMessageW(dialog, WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(WindowIconHandle(GetSystemMetrics(SM_CXICON))));
      SendMessageW(dialog, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(WindowIconHandle(GetSystemMetrics(SM_CXSMICON))));
      SetDlgItemTextW(dialog, kInputPromptId, Wide(*state->prompt));
      SetDlgItemTextW(dialog, kInputEditId, Wide(*state->defaultText));
      FitToPrompt(dialog, *state->prompt);
      CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
      HWND edit = GetDlgItem(dialog, kInputEditId);
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
      if (LOWORD(wp) == IDOK) {
        HWND edit = GetDlgItem(dialog, kInputEditId);
        const int n = GetWindowTextLengthW(edit);
        std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
        const int got = GetWindowTextW(edit, buf.data(), n + 1);
        state->answer.assign(reinterpret_cast<const char16_t*>(buf.data()),
                             static_cast<size_t>(got));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        state->answer.clear();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

}  // namespace

std::u16string RunInputBox(HWND owner, const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText) {
  // Laid out like the classic input box, in dialog units: the prompt at the top left, OK
  // and Cancel at the right, the edit field across the bottom. Height and place come from
  // the prompt and the owner when the box opens (FitToPrompt, CentreOnOwner).
  TemplateWriter t;
  t.Dword(DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Dword(0);
  t.Word(4);  // items
  for (int v : {0, 0, 260, 86}) t.Word(static_cast<WORD>(v));
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.String(L"");
  t.Word(8);
  t.String(L"MS Shell Dlg");
  t.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 188, 48, kInputPromptId, kStaticAtom, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 203, 7, 50, 14, IDOK, kButtonAtom, L"OK");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 203, 25, 50, 14, IDCANCEL, kButtonAtom, L"Abbrechen");
  t.Item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 64, 246, 14, kInputEditId, kEditAtom,
         L"");

  InputState state{&prompt, &title, &defaultText, {}};
  const INT_PTR result = DialogBoxIndirectParamW(
      GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.Data()), owner, &InputProc,
      reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? state.answer : std::u16string();
}

// ---------------------------------------------------------------------------------------
// The question before writing, built the same way.

namespace {

constexpr int kOpenCommand = 1020;  // Enter or a double-click on an entry

struct QuestionState {
  const std::u16string* title;
  const std::u16string* prompt;
  const std::vector<QuestionEntry>* entries;
  QuestionAnswer answer;
  WNDPROC listProc = nullptr;
};

void SetDialogIcon(HWND dialog) {
  SendMessageW(dialog, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(WindowIconHandle(GetSystemMetrics(SM_CXICON))));
  SendMessageW(dialog, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(WindowIconHandle(GetSystemMetrics(SM_CXSMICON))));
}

// Enter in the list opens the selected entry; the dialog manager would press Zurück.
LRESULT CALLBACK EntryListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
  const HWND dialog = GetParent(list);
  auto* state = reinterpret_cast<QuestionState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (msg == WM_GETDLGCODE && lp) {
    const auto* key = reinterpret_cast<const MSG*>(lp);
    if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
      return CallWindowProcW(state->listProc, list, msg, wp, lp) | DLGC_WANTMESSAGE;
  }
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    PostMessageW(dialog, WM_COMMAND, kOpenCommand, 0);
    return 0;
  }
  if (msg == WM_CHAR && wp == L'\r') return 0;
  return CallWindowProcW(state->listProc, list, msg, wp, lp);
}

// On its owner, where the designer looks; on the screen's work area without one.
void CentreOnOwner(HWND dialog) {
  RECT box;
  GetWindowRect(dialog, &box);
  const HWND owner = GetWindow(dialog, GW_OWNER);
  RECT around;
  if (owner && IsWindowVisible(owner))
    GetWindowRect(owner, &around);
  else
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  const int width = box.right - box.left, height = box.bottom - box.top;
  const RECT work = WorkAreaAt({around.left, around.top}, width, height);
  int x = around.left + ((around.right - around.left) - width) / 2;
  int y = around.top + ((around.bottom - around.top) - height) / 2;
  x = std::max<int>(work.left, std::min<int>(x, work.right - width));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK QuestionProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<QuestionState*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      SetWindowTextW(dialog, Wide(*state->title));
      SetDialogIcon(dialog);
      SetDlgItemTextW(dialog, kQuestionPromptId, Wide(*state->prompt));
      SetDlgItemTextW(dialog, kQuestionWriteId, Wide(kQuestionWrite));
      SetDlgItemTextW(dialog, kQuestionBackId, Wide(kQuestionBack));
      HWND list = GetDlgItem(dialog, kQuestionListId);
      // The longest line scrolls sideways instead of being cut.
      HDC dc = GetDC(list);
      const HGDIOBJ old =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
      LONG widest = 0;
      for (const QuestionEntry& entry : *state->entries) {
        const std::u16string line = QuestionLine(entry);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line)));
        SIZE size{};
        GetTextExtentPoint32W(dc, Wide(line), static_cast<int>(line.size()), &size);
        widest = std::max(widest, size.cx);
      }
      SelectObject(dc, old);
      ReleaseDC(list, dc);
      SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
      SendMessageW(list, LB_SETCURSEL, 0, 0);
      state->listProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EntryListProc)));
      CentreOnOwner(dialog);
      SetFocus(list);  // a screen reader starts with the entries
      return FALSE;
    }
    case WM_COMMAND: {
      auto* state = reinterpret_cast<QuestionState*>(GetWindowLongPtrW(dialog, DWLP_USER));
      const int id = LOWORD(wp);
      const bool open = id == kOpenCommand || (id == kQuestionListId && HIWORD(wp) == LBN_DBLCLK);
      if (open) {
        const LRESULT picked = SendDlgItemMessageW(dialog, kQuestionListId, LB_GETCURSEL, 0, 0);
        if (picked == LB_ERR) return TRUE;
        state->answer = {QuestionChoice::Open, static_cast<size_t>(picked)};
        EndDialog(dialog, kOpenCommand);
        return TRUE;
      }
      if (id == kQuestionWriteId) {
        state->answer = {QuestionChoice::Write, 0};
        EndDialog(dialog, id);
        return TRUE;
      }
      if (id == kQuestionBackId || id == IDCANCEL) {
        state->answer = {QuestionChoice::Back, 0};
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

}  // namespace

QuestionAnswer RunQuestion(HWND owner, const std::u16string& title, const std::u16string& prompt,
                           const std::vector<QuestionEntry>& entries) {
  // Prompt across the top, the list below it, the buttons under the list at the right with
  // Zurück, the default, rightmost.
  TemplateWriter t;
  t.Dword(DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Dword(0);
  t.Word(4);  // items
  for (int v : {0, 0, 340, 170}) t.Word(static_cast<WORD>(v));
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.String(L"");
  t.Word(8);
  t.String(L"MS Shell Dlg");
  t.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 326, 20, kQuestionPromptId, kStaticAtom, L"");
  t.Item(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7,
         30, 326, 112, kQuestionListId, kListBoxAtom, L"");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 183, 149, 90, 14, kQuestionWriteId, kButtonAtom, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 279, 149, 54, 14, kQuestionBackId, kButtonAtom, L"");

  QuestionState state{&title, &prompt, &entries, {}};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.Data()),
                          owner, &QuestionProc, reinterpret_cast<LPARAM>(&state));
  return state.answer;
}

}  // namespace paramkey::ui::win32
