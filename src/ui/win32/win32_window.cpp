#include "ui/win32/win32_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>

#include "ui/win32/win32_support.h"

namespace paramkey::ui::win32 {
namespace {

// The platform's default frame: title bar with system menu, minimise and maximise, sizable.
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = 0;

}  // namespace

Win32Window::Win32Window(ToolkitState& toolkit, const WindowDesign& design, WindowHandler& handler)
    : WindowState(toolkit, design, handler) {
  dpi_ = SystemDpi();
  // The children come with the viewport (win32_rows.h), for what it shows.
  rows_ = std::make_unique<Win32Rows>(*this);
  CreateControls();
  for (const ControlState* c : Controls())
    if (c->Kind() == ControlKind::Line) lines_.push_back(c);
}

void Win32Window::Loading() {
  CreateNative();
}

void Win32Window::CreateNative() {
  if (frame_) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  frame_ = CreateWindowExW(kFrameExStyle, kFrameClass, Wide(Design().caption), kFrameStyle,
                           Px(Design().left), Px(Design().top), 100, 100, nullptr, nullptr,
                           instance, this);
  BuildMenu();
  dpi_ = DpiOf(frame_);
  CreateFonts();
  viewport_ = CreateWindowExW(WS_EX_CONTROLPARENT, kViewportClass, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frame_, nullptr,
                              instance, this);
  canvas_ = CreateWindowExW(WS_EX_CONTROLPARENT, kCanvasClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, viewport_, nullptr,
                            instance, this);
  if (Design().statusLine) {
    status_ =
        CreateWindowExW(0, L"STATIC", L"",
                        WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                        0, 0, 0, 0, frame_, nullptr, instance, nullptr);
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0, 0,
                          0, frame_, nullptr, instance, nullptr);
  // Several lines: the mark's hint above where the value came from.
  if (tips_) SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, Px(7200));
  Layout(true);
}

Win32Window::~Win32Window() {
  if (frame_) {
    SetWindowLongPtrW(frame_, GWLP_USERDATA, 0);
    DestroyWindow(frame_);
  }
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
}

void Win32Window::CreateFonts() {
  font_ = CreateMessageFont(dpi_);
  LOGFONTW bold{};
  GetObjectW(font_, sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&bold);
  // The status line wraps: kStatusLines lines of the font, and the sunken edge round them.
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  statusHeight_ = static_cast<int>(metrics.tmHeight) * kStatusLines + 4;
}

Win32Control* Win32Window::ControlOf(HWND hwnd) const {
  return hwnd ? rows_->ControlOf(hwnd) : nullptr;
}

const ControlState* Win32Window::FocusedControl() const {
  return rows_->View().Focus();
}

float Win32Window::PageHeight() const {
  if (!viewport_) return 0;
  RECT inside;
  GetClientRect(viewport_, &inside);
  return static_cast<float>(inside.bottom) * 1440.0f / static_cast<float>(dpi_);
}

HWND Win32Window::FocusChild() const {
  const auto* focus = static_cast<const Win32Control*>(rows_->View().Focus());
  return focus ? focus->Hwnd() : nullptr;
}

bool Win32Window::RestoreFocus() const {
  const HWND focus = FocusChild();
  if (!focus || !IsWindowVisible(focus)) return false;
  ::SetFocus(focus);
  return true;
}

std::unique_ptr<ControlState> Win32Window::NewControl(const ControlDesign& design) {
  return std::make_unique<Win32Control>(*this, design);
}

void Win32Window::MemberCreated(ControlState& member) {
  if (member.Kind() == ControlKind::Line) lines_.push_back(&member);
  rows_->View().MemberAdded(member);
  rows_->Update(static_cast<Win32Control&>(member));
}

void Win32Window::MoveFocus(bool forward) {
  if (auto* next = static_cast<Win32Control*>(rows_->View().NextFocus(forward))) next->SetFocus();
}

void Win32Window::BuildMenu() {
  if (Design().menu.empty()) return;
  HMENU bar = CreateMenu();
  for (size_t i = 0; i < Design().menu.size(); ++i)
    AppendMenuW(bar, MF_STRING, kFirstMenuId + i, Wide(Design().menu[i].caption));
  SetMenu(frame_, bar);
}

UINT Win32Window::MenuId(const std::string& command) const {
  for (size_t i = 0; i < Design().menu.size(); ++i)
    if (Design().menu[i].name == command) return static_cast<UINT>(kFirstMenuId + i);
  assert(false && "no such menu command");
  return 0;
}

float Win32Window::FramedInsideHeight() const {
  const FrameMetrics f = FrameMetricsOf(kFrameStyle, kFrameExStyle, !Design().menu.empty(), dpi_);
  return static_cast<float>(Px(Design().clientHeight) + f.height + StatusHeight()) * 1440.0f /
         static_cast<float>(dpi_);
}

void Win32Window::UpdateStatus() {
  if (!status_) return;
  const ControlState* focus = rows_->View().Focus();
  std::u16string text = focus ? focus->Description() : std::u16string();
  if (!note_.empty()) text = note_;
  SetWindowTextW(status_, Wide(text));
}

void Win32Window::ShowNote(const std::u16string& note) {
  if (!status_) return;
  note_ = note;
  SetTimer(frame_, kNoteTimer, kNoteSeconds * 1000, nullptr);
  UpdateStatus();
}

void Win32Window::LookChanged(const Win32Control& control) {
  if (status_ && rows_->View().Focus() == &control) UpdateStatus();
}

void Win32Window::InsideWidthChanged() {
  for (ControlState* c : Controls()) static_cast<Win32Control*>(c)->Place();
  if (canvas_) InvalidateRect(canvas_, nullptr, TRUE);  // the lines
}

void Win32Window::OuterHeightChanged() {
  if (frame_) Layout(!shown_);  // once shown, the window stays where the user has it
}

void Win32Window::Layout(bool place) {
  const FrameMetrics f = FrameMetricsOf(kFrameStyle, kFrameExStyle, !Design().menu.empty(), dpi_);
  const int clientWidth = Px(Design().clientWidth);
  contentHeight_ =
      OuterHeightSet() ? std::max(0, Px(*OuterHeightSet()) - f.height) : Px(Design().clientHeight);
  int outerWidth = clientWidth + f.width;
  // The status line adds to the window: the rows keep the inside they were designed for.
  int outerHeight = contentHeight_ + f.height + StatusHeight();

  POINT pos;
  if (place) {
    pos = {Px(Design().left), Px(Design().top)};
    if (Design().insideIsPlaced) pos = {pos.x - f.clientLeft, pos.y - f.clientTop};
  } else {
    RECT now;
    GetWindowRect(frame_, &now);
    pos = {now.left, now.top};
  }
  const RECT work = WorkAreaAt(pos, outerWidth, outerHeight);
  const int workHeight = static_cast<int>(work.bottom - work.top);
  scrolls_ = false;
  if (outerHeight > workHeight) {
    outerHeight = workHeight;
    // Capped, the inside may still show every control, only not the blank room below the
    // last: then there is nothing to scroll, and no scroll bar.
    const int inside = workHeight - f.height - StatusHeight();
    scrolls_ = Px(ContentBottom()) >= inside;
    if (scrolls_)
      outerWidth += ScrollBarWidth(dpi_);  // the bar must not cover the check box column
    else
      contentHeight_ = std::max(0, inside);
  }
  // A window that would stand partly off the screen moves onto it.
  pos.x = std::max(static_cast<LONG>(work.left),
                   std::min(pos.x, static_cast<LONG>(work.right - outerWidth)));
  pos.y = std::max(static_cast<LONG>(work.top),
                   std::min(pos.y, static_cast<LONG>(work.bottom - outerHeight)));
  SetWindowPos(frame_, nullptr, pos.x, pos.y, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  FitViewport();
}

void Win32Window::FitViewport() {
  RECT client;
  GetClientRect(frame_, &client);
  const int status = std::min(StatusHeight(), static_cast<int>(client.bottom));
  SetWindowPos(viewport_, nullptr, 0, 0, client.right, client.bottom - status,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (status_)
    SetWindowPos(status_, nullptr, 0, client.bottom - status, client.right, status,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  RECT inside;
  GetClientRect(viewport_, &inside);
  // The rows follow the width the designer gives the window (their width rules).
  // The designed width in pixels is the designed width: no rounding widens a box.
  const int insidePx = static_cast<int>(inside.right);
  SetInsideWidth(insidePx == Px(Design().clientWidth)
                     ? Design().clientWidth
                     : static_cast<float>(insidePx) * 1440.0f / static_cast<float>(dpi_));
  // The canvas holds three viewports of rows; it is anchored anew below.
  SetWindowPos(canvas_, nullptr, 0, 0,
               std::max(Px(Design().clientWidth), static_cast<int>(inside.right)),
               static_cast<int>(inside.bottom) * kCanvasScreens, SWP_NOZORDER | SWP_NOACTIVATE);
  canvasTop_ = -1;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = 0;
  si.nMax = contentHeight_ > 0 ? contentHeight_ - 1 : 0;
  si.nPage = static_cast<UINT>(std::max(0L, inside.bottom));
  SetScrollInfo(viewport_, SB_VERT, &si, TRUE);
  ScrollTo(scrollPos_);
}

void Win32Window::ScrollTo(int pos) {
  RECT inside;
  GetClientRect(viewport_, &inside);
  const int maxPos = std::max(0, contentHeight_ - static_cast<int>(inside.bottom));
  pos = std::clamp(pos, 0, maxPos);
  scrollPos_ = pos;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  // The bar is drawn with the next paint: drawn at once, it cost more than the rest of a
  // Tab step under Wine.
  SetScrollInfo(viewport_, SB_VERT, &si, FALSE);
  RedrawWindow(viewport_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  // Scrolling moves the canvas alone, one move for all its children, until the viewport
  // would leave it; then it is anchored again with the viewport in its middle, and only then
  // every child moves.
  const int shown = static_cast<int>(inside.bottom);
  const bool anchor =
      canvasTop_ < 0 || pos < canvasTop_ || pos + shown > canvasTop_ + kCanvasScreens * shown;
  if (anchor) canvasTop_ = std::max(0, pos - shown);
  SetWindowPos(canvas_, nullptr, 0, canvasTop_ - pos, 0, 0,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  rows_->SetViewport(pos, shown, anchor);
}

void Win32Window::ScrollIntoView(const Win32Control& control) {
  RECT inside;
  GetClientRect(viewport_, &inside);
  const int top = Px(control.Top());
  const int bottom = top + Px(control.Height());
  const int margin = Px(control.Height()) / 2;
  if (top - margin < scrollPos_)
    ScrollTo(top - margin);
  else if (bottom + margin > scrollPos_ + inside.bottom)
    ScrollTo(bottom + margin - static_cast<int>(inside.bottom));
}

int Win32Window::CaptionDown(float boxHeight, int labelPx) {
  if (boxTextTop_ < 0 && canvas_) {
    // A box as the rows have, never shown, asked where its first character stands.
    const HWND probe =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"H", WS_CHILD | ES_LEFT, 0, 0, Px(2415),
                        Px(boxHeight), canvas_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const LRESULT at = SendMessageW(probe, EM_POSFROMCHAR, 0, 0);
    POINT client{0, 0};
    ClientToScreen(probe, &client);
    RECT outer;
    GetWindowRect(probe, &outer);
    DestroyWindow(probe);
    boxTextTop_ = std::max(0, static_cast<int>(client.y - outer.top) +
                                  static_cast<short>(HIWORD(static_cast<DWORD>(at))));
    HDC dc = GetDC(canvas_);
    const HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(canvas_, dc);
    textHeight_ = static_cast<int>(metrics.tmHeight);
  }
  return std::clamp(boxTextTop_, 0, std::max(0, labelPx - textHeight_));
}

void Win32Window::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  boxTextTop_ = -1;
  HFONT old = font_;
  HFONT oldBold = boldFont_;
  CreateFonts();
  for (ControlState* c : Controls()) {
    static_cast<Win32Control*>(c)->ApplyFont();
    static_cast<Win32Control*>(c)->Place();
  }
  if (status_) SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  if (old) DeleteObject(old);
  if (oldBold) DeleteObject(oldBold);
  InvalidateRect(canvas_, nullptr, TRUE);
}

void Win32Window::ShowNative() {
  CreateNative();
  const bool first = !shown_;
  if (first && !rows_->View().Focus()) rows_->View().SetFocus(FirstFocus());
  shown_ = true;
  // What the viewport shows gets its children now, the focus among them: the control that
  // had it when the window was hidden, or the one the logic gave it since.
  rows_->Sync();
  // A designed label may reach into the control below it (FMain's by a pixel): it stands
  // below every other child, so that it never paints over their edges.
  for (ControlState* c : Controls())
    if (c->Kind() == ControlKind::Label && c->Index() == 0)
      if (const HWND label = static_cast<Win32Control*>(c)->Hwnd())
        SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(frame_, SW_SHOW);
  SetForegroundWindow(frame_);
  // The first focus is the keyboard's as a dialog's first edit box is: its whole value
  // selected, so that the first key replaces it, with the value's start in view.
  if (RestoreFocus() && first)
    static_cast<const Win32Control*>(rows_->View().Focus())->SelectValue(true);
  UpdateStatus();
  // The focus and the buttons' access keys are drawn from the start, not only once the
  // keyboard has been used.
  SendMessageW(frame_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

void Win32Window::HideNative() {
  ShowWindow(frame_, SW_HIDE);
}

void Win32Window::PaintLines(HDC dc) const {
  for (const ControlState* c : lines_) {
    if (!c->Visible()) continue;
    const int x = Px(c->Left());
    const int y = Px(c->Top()) - canvasTop_;
    RECT r{x, y, x + std::max(1, Px(c->Width())), y + 1};
    FillRect(
        dc, &r,
        GetSysColorBrush(c->Colour() == LineColour::WindowText ? COLOR_WINDOWTEXT : COLOR_WINDOW));
  }
}

}  // namespace paramkey::ui::win32
