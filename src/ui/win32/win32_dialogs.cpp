#include "ui/win32/win32_dialogs.h"

#include <algorithm>
#include <vector>

#include "ui/toolkit/toolkit.h"
#include "ui/win32/win32_support.h"
#include "ui/win32/win32_toolkit.h"

namespace paramkey::ui::win32 {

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
      // Nothing can be written while a value is refused: writing anyway is not offered.
      if (AnyRefused(*state->entries)) {
        ShowWindow(GetDlgItem(dialog, kQuestionWriteId), SW_HIDE);
        EnableWindow(GetDlgItem(dialog, kQuestionWriteId), FALSE);
      }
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
      if (id == kQuestionWriteId && !AnyRefused(*state->entries)) {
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
  // The prompt has room for three lines: a refusal says more than a question.
  t.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 326, 28, kQuestionPromptId, kStaticAtom, L"");
  t.Item(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7,
         38, 326, 104, kQuestionListId, kListBoxAtom, L"");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 183, 149, 90, 14, kQuestionWriteId, kButtonAtom, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 279, 149, 54, 14, kQuestionBackId, kButtonAtom, L"");

  QuestionState state{&title, &prompt, &entries, {}};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(t.Data()),
                          owner, &QuestionProc, reinterpret_cast<LPARAM>(&state));
  return state.answer;
}

}  // namespace paramkey::ui::win32
