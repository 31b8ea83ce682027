#include "ui/win32/win32_control.h"
#include "ui/win32/win32_support.h"
#include "ui/win32/win32_window.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace paramkey::ui::win32 {

Win32Control::Win32Control(Win32Window& window, const ControlDesign& design)
    : ControlState(window, design), owner_(window) {}

void Win32Control::Create(HWND canvas, int id, HWND reuse) {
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
      // SS_NOTIFY: Label1 reacts to a click (and the tooltip sees the mouse); a caption that
      // does not fit ends in "…".
      style |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY | SS_ENDELLIPSIS;
      break;
    case ControlKind::TextBox:
      cls = L"EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::OpenDropDown:
      cls = L"COMBOBOX";
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
      break;
    case ControlKind::ClosedDropDown:
      cls = L"COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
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
  const std::u16string caption = IsDropDown() ? std::u16string() : Text();
  hwnd_ = CreateWindowExW(exStyle, cls, Wide(caption), style, owner_.Px(Left()),
                          owner_.Px(Top()) - owner_.CanvasTop(), owner_.Px(Width()), NativeHeight(),
                          canvas, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  owner_.Rows().Adopt(hwnd_);
  if (IsDropDown()) {
    // The field as high as a text box of the row; frame and margins take four pixels a side.
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 std::max(1, owner_.Px(Height()) - 8));
    if (Kind() == ControlKind::OpenDropDown) {
      // The typing goes to the edit inside: it takes Tab, Enter and the context menu too.
      if (HWND edit = FindWindowExW(hwnd_, nullptr, L"Edit", nullptr)) {
        owner_.Rows().AdoptInner(edit, hwnd_);
        SendMessageW(hwnd_, CB_LIMITTEXT, 0, 0);
      }
    }
    ShowEntries();
    ShowText();
  }
  // An edit holds 32767 characters by default; a long value must not be cut as it is typed.
  if (Kind() == ControlKind::TextBox) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
  if (owner_.Tips()) {
    // The child relays its mouse messages itself (ChildProc), a disabled one through the
    // canvas that gets them: TTF_SUBCLASS would subclass it through the common controls
    // once more.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = canvas;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;  // asked for as it shows: see ShownToolTip
    SendMessageW(owner_.Tips(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  if (Checked()) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
  // A new child joins the end of the canvas's children, below the others.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  owner_.Rows().FollowCaption(*this);
  ApplyFont();
  ApplyName();
  ApplyReadOnly();
}

// A child of the same kind that another control had: it takes this control's state and
// events. Only what differs is sent, each call being a round trip to the server under Wine;
// creating a child costs several times as much.
void Win32Control::Reuse(HWND child) {
  hwnd_ = child;
  ApplyFont();  // bold or not, and the DPI may have changed while it was spare
  if ((IsWindowEnabled(hwnd_) != FALSE) != Enabled()) EnableWindow(hwnd_, Enabled());
  if (IsDropDown()) {
    ShowEntries();
    ShowText();
  } else if (Kind() == ControlKind::CheckBox && !AccessibleName().empty()) {
    ApplyName();
  } else if (NativeText() != Text()) {
    const std::u16string text = Text();
    SetWindowTextW(hwnd_, Wide(text));
  }
  if (Kind() == ControlKind::TextBox) SendMessageW(hwnd_, EM_EMPTYUNDOBUFFER, 0, 0);
  ApplyReadOnly();
  if (Kind() == ControlKind::CheckBox &&
      (SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED) != Checked())
    SendMessageW(hwnd_, BM_SETCHECK, Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  Place();
  owner_.Rows().FollowCaption(*this);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);  // another row's mark
  const bool shown = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != Visible()) ShowWindow(hwnd_, Visible() ? SW_SHOWNA : SW_HIDE);
}

int Win32Control::NativeHeight() const {
  constexpr int kDropped = 8;  // entries the list shows before it scrolls
  const int field = owner_.Px(Height());
  return IsDropDown() ? field * (kDropped + 1) : field;
}

void Win32Control::ShowEntries() {
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& entry : Entries())
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(entry)));
}

void Win32Control::ShowText() {
  const std::u16string text = Text();
  const auto at = std::find(Entries().begin(), Entries().end(), text);
  const WPARAM index =
      at == Entries().end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(at - Entries().begin());
  if (IsDropDown()) SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
  // A closed list shows its selection; an open one's edit the text, listed or not.
  if (Kind() != ControlKind::ClosedDropDown) SetWindowTextW(hwnd_, Wide(text));
}

HWND Win32Control::Release() {
  if (!hwnd_) return nullptr;
  const HWND child = hwnd_;
  hwnd_ = nullptr;  // first: the child's last notifications find no control to update
  return child;
}

// A check box is named by its text: the accessible name, which finds no room beside the box
// and is not seen. A value box is named by the label before it (Win32Rows keeps that order).
void Win32Control::ApplyName() const {
  if (!hwnd_ || Kind() != ControlKind::CheckBox || AccessibleName().empty()) return;
  if (NativeText() != AccessibleName()) SetWindowTextW(hwnd_, Wide(AccessibleName()));
}

// In the edit's sunken border, 2 pixels: solid for a refusal, dashed for a doubt.
void Win32Control::PaintMarkFrame() const {
  if (!hwnd_ || !Marked()) return;
  RECT r;
  GetWindowRect(hwnd_, &r);
  OffsetRect(&r, -r.left, -r.top);
  const int edge = std::max(1, GetSystemMetrics(SM_CXEDGE));
  HDC dc = GetWindowDC(hwnd_);
  static const HBRUSH kFrame =
      CreateSolidBrush(RGB(kMarkFrame.red, kMarkFrame.green, kMarkFrame.blue));
  const bool dashed = MarkLevel() == Mark::Doubt;
  const int dash = 4, gap = dashed ? 3 : 0;
  const auto fill = [&](int left, int top, int right, int bottom) {
    const RECT part{left, top, right, bottom};
    FillRect(dc, &part, kFrame);
  };
  for (int x = 0; x < r.right; x += dash + gap) {
    const int end = std::min<int>(x + dash + (dashed ? 0 : gap), r.right);
    fill(x, 0, end, edge);
    fill(x, r.bottom - edge, end, r.bottom);
  }
  for (int y = 0; y < r.bottom; y += dash + gap) {
    const int end = std::min<int>(y + dash + (dashed ? 0 : gap), r.bottom);
    fill(0, y, edge, end);
    fill(r.right - edge, y, r.right, end);
  }
  ReleaseDC(hwnd_, dc);
}

// A locked value: the edit takes no typing or pasting, and asks for the colours of a
// read-only edit (the canvas's WM_CTLCOLORSTATIC).
void Win32Control::ApplyReadOnly() const {
  if (!hwnd_ || Kind() != ControlKind::TextBox) return;
  const bool now = (GetWindowLongW(hwnd_, GWL_STYLE) & ES_READONLY) != 0;
  if (now != ReadOnly()) SendMessageW(hwnd_, EM_SETREADONLY, ReadOnly() ? TRUE : FALSE, 0);
}

void Win32Control::ApplyFont() const {
  const HFONT font = owner_.Font(Bold());
  if (!hwnd_ || reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)) == font) return;
  // A new font closes an opened list (the combo box lays itself out anew): the look follows
  // when the list closes (CBN_CLOSEUP), so that the list stays open for the next key.
  if (IsDropDown() && SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0)) return;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // The combo box gives its list the font too: the choices keep the plain one, the bold is
  // the value's.
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof parts;
  if (IsDropDown() && GetComboBoxInfo(hwnd_, &parts) && parts.hwndList)
    SendMessageW(parts.hwndList, WM_SETFONT, reinterpret_cast<WPARAM>(owner_.Font(false)), FALSE);
}

std::u16string Win32Control::ShownToolTip() const {
  const std::u16string text = Text();
  bool cut = false;
  if (hwnd_ && !text.empty() && (Kind() == ControlKind::Label || HoldsValue(Kind()))) {
    RECT inside;
    GetClientRect(hwnd_, &inside);
    if (IsDropDown()) inside.right -= GetSystemMetrics(SM_CXVSCROLL) + 6;  // arrow, frame
    if (Kind() == ControlKind::TextBox) {
      const LRESULT margins = SendMessageW(hwnd_, EM_GETMARGINS, 0, 0);
      inside.right -= LOWORD(margins) + HIWORD(margins) + 2;
    }
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, owner_.Font(Bold()));
    SIZE size{};
    GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    cut = size.cx > inside.right;
  }
  if (!cut) return ToolTip();
  return ToolTip().empty() ? text : text + u"\r\n\r\n" + ToolTip();
}

void Win32Control::PaintCaption(HDC dc) const {
  RECT r;
  GetClientRect(hwnd_, &r);
  const HWND parent = GetParent(hwnd_);
  // The canvas's colours for a static control, as the static control would ask for them.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
  FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ old = SelectObject(dc, owner_.Font(Bold()));
  SetBkMode(dc, TRANSPARENT);
  r.top += owner_.CaptionDown(BaselineOfBox(), static_cast<int>(r.bottom));
  const std::u16string text = Text();
  DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

// The row's own items first, then the usual editing commands, which the edit carries out.
void Win32Control::ShowContextMenu(POINT at) {
  if (at.x == -1 && at.y == -1) {  // from the keyboard: below the text box's left edge
    RECT r;
    GetWindowRect(hwnd_, &r);
    at = {r.left + 4, r.bottom};
  }
  constexpr UINT kFirstItem = 1;
  constexpr UINT kCut = 100, kCopy = 101, kPaste = 102, kSelectAll = 103, kUndo = 104;
  HMENU menu = CreatePopupMenu();
  const std::vector<MenuDesign> items = ContextMenu();
  for (size_t i = 0; i < items.size(); ++i)
    AppendMenuW(menu, MF_STRING, kFirstItem + i, Wide(items[i].caption));
  // Every row can take back its last change: a text box through its edit, a drop-down
  // through the state.
  const bool canUndo =
      IsDropDown() ? CanUndoValue() : SendMessageW(hwnd_, EM_CANUNDO, 0, 0) != FALSE;
  if (!items.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (canUndo ? 0u : MF_GRAYED), kUndo, L"&Rückgängig");
  // A closed list has no text to edit.
  if (Kind() != ControlKind::ClosedDropDown) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // A locked value is copied, never changed.
    const UINT changes = ReadOnly() ? MF_STRING | MF_GRAYED : MF_STRING;
    AppendMenuW(menu, changes, kCut, L"Ausschneiden");
    AppendMenuW(menu, MF_STRING, kCopy, L"Kopieren");
    AppendMenuW(menu, changes, kPaste, L"Einfügen");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kSelectAll, L"Alles markieren");
  }
  const UINT picked = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x,
                                                       at.y, 0, owner_.Frame(), nullptr));
  DestroyMenu(menu);
  if (picked >= kFirstItem && picked < kFirstItem + items.size())
    owner_.RaiseContext(*this, items[picked - kFirstItem].name);
  else if (picked == kUndo && IsDropDown())
    UndoValue();
  else if (picked == kUndo)
    SendMessageW(hwnd_, WM_UNDO, 0, 0);
  else if (picked == kCut)
    SendMessageW(hwnd_, WM_CUT, 0, 0);  // a combo box hands these to its edit
  else if (picked == kCopy)
    SendMessageW(hwnd_, WM_COPY, 0, 0);
  else if (picked == kPaste)
    SendMessageW(hwnd_, WM_PASTE, 0, 0);
  else if (picked == kSelectAll && IsDropDown())
    SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  else if (picked == kSelectAll)
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

void Win32Control::Place(UINT extraFlags) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, owner_.Px(Left()), owner_.Px(Top()) - owner_.CanvasTop(),
               owner_.Px(Width()), NativeHeight(), SWP_NOZORDER | SWP_NOACTIVATE | extraFlags);
}

void Win32Control::Mirror(Property property) {
  if (property == Property::Top) owner_.Rows().Moved(*this);
  if (!hwnd_) {
    // A line: the canvas paints it from the state.
    if (Kind() == ControlKind::Line && owner_.Canvas() &&
        (property == Property::Top || property == Property::Visible))
      InvalidateRect(owner_.Canvas(), nullptr, TRUE);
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
      if (IsDropDown()) {
        ShowText();
        break;
      }
      if (Kind() == ControlKind::CheckBox && !AccessibleName().empty()) break;
      const std::u16string text = Text();
      SetWindowTextW(hwnd_, Wide(text));
      break;
    }
    case Property::Entries:  // the text follows
      ShowEntries();
      break;
    case Property::Checked:
      SendMessageW(hwnd_, BM_SETCHECK, Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Property::Look:  // the tooltip is asked for as it shows; the tint is WM_CTLCOLOREDIT's
      ApplyFont();
      ApplyName();
      ApplyReadOnly();
      // The mark's frame is drawn over the edit's border (ChildProc); an open drop-down's
      // edit is a child of its own.
      RedrawWindow(hwnd_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      owner_.LookChanged(*this);
      break;
    case Property::Replaced: {
      // Through the edit's own undo (Ctrl+Z), as if typed.
      const std::u16string text = Text();
      SendMessageW(hwnd_, EM_SETSEL, 0, -1);
      SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text)));
      break;
    }
  }
}

void Win32Control::KindChanged(ControlKind was) {
  owner_.Rows().KindChanged(*this, was);
}

std::u16string Win32Control::NativeText() const {
  // An open drop-down's text is its edit's; the combo box's own answer is not to be trusted
  // for its length.
  HWND hwnd = hwnd_;
  if (Kind() == ControlKind::OpenDropDown)
    if (HWND edit = FindWindowExW(hwnd_, nullptr, L"Edit", nullptr)) hwnd = edit;
  const int n = GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), n + 1)));
  return text;
}

void Win32Control::TakeNativeText() {
  if (!hwnd_) return;  // the edit's own creation: it holds the state's text already
  const bool combo = IsDropDown();
  DWORD caret = 0;
  SendMessageW(hwnd_, combo ? CB_GETEDITSEL : EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const std::u16string typed = NativeText();
  TextEdited(typed);
  // Refused (a character the code page lacks): the old text is back; the caret stays where
  // the refused characters went in.
  if (Text() != typed) {
    const auto back = static_cast<DWORD>(typed.size() - std::min(typed.size(), Text().size()));
    const DWORD at = caret > back ? caret - back : 0;
    if (combo)
      SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(at, at));
    else
      SendMessageW(hwnd_, EM_SETSEL, at, at);
  }
}

void Win32Control::TakePick() {
  if (!hwnd_) return;
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<size_t>(index) >= Entries().size()) return;
  TextPicked(Entries()[static_cast<size_t>(index)]);
}

void Win32Control::SetFocus() {
  owner_.Rows().View().SetFocus(this);
  owner_.Rows().Update(*this);  // the focus always has its child
  if (!hwnd_) return;
  owner_.ScrollIntoView(*this);
  if (!owner_.Visible()) return;
  ::SetFocus(hwnd_);
  // Reached by keyboard (Tab, Enter, a search): typing replaces the value, as in a dialog.
  // A click gives the focus natively and places the caret where it was clicked.
  SelectValue(false);
}

void Win32Control::SelectValue(bool startInView) const {
  if (!hwnd_) return;
  // The caret stands at the second position; the lower one starts the selection.
  const auto length = static_cast<int>(Text().size());
  const int from = startInView ? length : 0;
  const int to = startInView ? 0 : -1;
  if (Kind() == ControlKind::TextBox) {
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(from), to);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
  } else if (Kind() == ControlKind::OpenDropDown) {
    SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(from, to));
  }
}

}  // namespace paramkey::ui::win32
