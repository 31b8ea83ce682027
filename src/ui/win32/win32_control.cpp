#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_support.h"

#include <commctrl.h>

namespace paramkey::ui::win32 {

Win32Control::Win32Control(Win32Window& window, const ControlDesign& design, int id)
    : ControlState(window, design), owner_(window), id_(id) {}

void Win32Control::Create(HWND canvas, HFONT font, HWND reuse) {
  realised_ = true;
  if (Kind() == ControlKind::Line) return;  // painted by the canvas
  if (reuse) {
    Reuse(reuse);
    return;
  }
  const wchar_t* cls = L"BUTTON";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  switch (Kind()) {
    case ControlKind::Label:
      cls = L"STATIC";
      style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY;  // SS_NOTIFY: Label1 reacts to a click
      break;
    case ControlKind::TextBox:
      cls = L"EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::CheckBox:
      style |= BS_CHECKBOX;  // not BS_AUTOCHECKBOX: every change goes through SetChecked
      break;
    case ControlKind::Button:
      style |= BS_PUSHBUTTON | BS_MULTILINE;
      break;
    case ControlKind::Line:
      break;
  }
  if (TabIndex() >= 0 && Kind() != ControlKind::Label) style |= WS_TABSTOP;
  if (Visible()) style |= WS_VISIBLE;
  if (!Enabled()) style |= WS_DISABLED;
  const std::u16string caption = Text();
  hwnd_ = CreateWindowExW(exStyle, cls, Wide(caption), style, 0, 0, 0, 0, canvas,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), nullptr);
  // An edit holds 32767 characters by default; a long value must not be cut as it is typed.
  if (Kind() == ControlKind::TextBox) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
  if (Checked()) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
  // Tab order is the order of the children; a created member joins its end.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetFont(font);
  if (TakesFocus()) SetWindowSubclass(hwnd_, &ChildProc, 1, reinterpret_cast<DWORD_PTR>(this));
  Place();
}

// A hidden child of the same kind that another control had: it takes this control's id,
// state and events. Creating a child costs several times as much, under Wine most of all.
void Win32Control::Reuse(HWND child) {
  hwnd_ = child;
  SetWindowLongPtrW(hwnd_, GWLP_ID, id_);
  SetFont(owner_.font());  // the DPI may have changed while it was spare
  EnableWindow(hwnd_, Enabled());
  if (TakesFocus()) SetWindowSubclass(hwnd_, &ChildProc, 1, reinterpret_cast<DWORD_PTR>(this));
  const std::u16string text = Text();
  SetWindowTextW(hwnd_, Wide(text));
  if (Kind() == ControlKind::TextBox) SendMessageW(hwnd_, EM_EMPTYUNDOBUFFER, 0, 0);
  if (Kind() == ControlKind::CheckBox)
    SendMessageW(hwnd_, BM_SETCHECK, Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  Place();
  if (Visible()) ShowWindow(hwnd_, SW_SHOWNA);
}

HWND Win32Control::Release() {
  realised_ = false;
  if (!hwnd_) return nullptr;
  owner_.ForgetFocus(hwnd_);
  const HWND child = hwnd_;
  hwnd_ = nullptr;  // first: the child's last notifications find no control to update
  ShowWindow(child, SW_HIDE);
  SetWindowLongPtrW(child, GWLP_ID, 0);  // no control has id 0
  RemoveWindowSubclass(child, &ChildProc, 1);
  return child;
}

void Win32Control::Place(UINT extraFlags) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, owner_.Px(Left()), owner_.Px(Top()) - owner_.canvasTop(),
               owner_.Px(Width()), owner_.Px(Height()), SWP_NOZORDER | SWP_NOACTIVATE | extraFlags);
}

void Win32Control::Mirror(Property property) {
  if (property == Property::Top) owner_.rows().Moved(*this);
  if (!hwnd_) {
    // A line: the canvas paints it from the state.
    if (Kind() == ControlKind::Line && (property == Property::Top || property == Property::Visible))
      InvalidateRect(owner_.canvas(), nullptr, TRUE);
    return;
  }
  switch (property) {
    case Property::Top:
      Place();
      break;
    case Property::Visible:
      ShowWindow(hwnd_, Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Property::Text: {
      const std::u16string text = Text();
      SetWindowTextW(hwnd_, Wide(text));
      break;
    }
    case Property::Checked:
      SendMessageW(hwnd_, BM_SETCHECK, Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
  }
}

void Win32Control::TakeNativeText() {
  if (!hwnd_) return;  // the edit's own creation: it holds the state's text already
  const int n = GetWindowTextLengthW(hwnd_);
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(hwnd_, buf.data(), n + 1);
  TextEdited(
      std::u16string(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(got)));
}

void Win32Control::SetFocus() {
  owner_.rows().view().SetFocus(this);
  owner_.rows().Update(*this);  // the focus always has its child
  if (!hwnd_) return;
  owner_.RememberFocus(hwnd_);
  owner_.ScrollIntoView(*this);
  if (owner_.Visible()) ::SetFocus(hwnd_);
}

}  // namespace paramkey::ui::win32
