#include "ui/win32/win32_toolkit.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/toolkit/backend.h"
#include "ui/win32/win32_support.h"

namespace paramkey::ui {
namespace win32 {
namespace {

constexpr wchar_t kFrameClass[] = L"paramkey.Frame";
constexpr wchar_t kViewportClass[] = L"paramkey.Viewport";
constexpr wchar_t kCanvasClass[] = L"paramkey.Canvas";

// The platform's default frame: title bar with system menu, minimise and maximise, sizable.
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = 0;

// Ids below 100 are left to IDOK and IDCANCEL, which IsDialogMessage sends for Enter and Esc.
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 40000;

class Win32Toolkit;
class Win32Window;

class Win32Control : public Control {
 public:
  Win32Control(Win32Window& window, ControlDesign design, int id)
      : window_(window), design_(std::move(design)), id_(id) {}

  float Left() const override { return design_.left; }
  float Top() const override { return design_.top; }
  float Width() const override { return design_.width; }
  float Height() const override { return design_.height; }
  void SetTop(float twips) override;
  bool Visible() const override { return design_.visible; }
  void SetVisible(bool visible) override;
  bool Enabled() const override { return design_.enabled; }
  std::u16string Text() const override;
  void SetText(const std::u16string& text) override;
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  void SetFocus() override;

  const ControlDesign& design() const { return design_; }
  int id() const { return id_; }
  HWND hwnd() const { return hwnd_; }
  bool TakesFocus() const {
    return hwnd_ && design_.tabIndex >= 0 && design_.enabled &&
           (design_.kind == ControlKind::TextBox || design_.kind == ControlKind::Button ||
            design_.kind == ControlKind::CheckBox);
  }

  void Create(HWND canvas, HFONT font);
  void Place();
  void SetFont(HFONT font) const {
    if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // The user clicked a check box: BS_CHECKBOX leaves the toggling to us.
  void ToggleByUser() { SetChecked(!checked_); }

 private:
  Win32Window& window_;
  ControlDesign design_;
  int id_;
  HWND hwnd_ = nullptr;
  bool checked_ = false;
};

class Win32Window : public Window {
 public:
  Win32Window(Win32Toolkit& toolkit, const WindowDesign& design, WindowHandler& handler);
  ~Win32Window() override;

  Control& Get(const std::string& name, int index) override;
  Control& CreateMember(const std::string& name, int index) override;
  float OuterHeight() const override;
  void SetOuterHeight(float twips) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override { return visible_; }

  HWND frame() const { return frame_; }
  HWND viewport() const { return viewport_; }
  HWND canvas() const { return canvas_; }
  UINT dpi() const { return dpi_; }
  int Px(float twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / 1440.0));
  }
  Win32Control* Find(const std::string& name, int index) const {
    const auto it = byName_.find({name, index});
    return it == byName_.end() ? nullptr : it->second;
  }
  UINT MenuId(const std::string& command) const;
  void HideForEnd() {
    if (frame_) ShowWindow(frame_, SW_HIDE);
    visible_ = false;
  }
  void ScrollIntoView(const Win32Control& control);
  void RememberFocus(HWND focus) { lastFocus_ = focus; }
  void RaiseClick(const Win32Control& control);

  static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK ViewportProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK CanvasProc(HWND, UINT, WPARAM, LPARAM);

 private:
  Win32Control& Add(ControlDesign design);
  void BuildMenu();
  // Sizes the frame from the designed inside or the outer height set, caps it at the work
  // area (the inside then scrolls) and, with `place`, puts it at its designed place.
  void Layout(bool place);
  void FitViewport();
  void ScrollTo(int pos);
  void ApplyDpi(UINT dpi);
  HWND FirstFocus() const;
  void PaintLines(HDC dc) const;
  bool Ended() const;
  LRESULT OnFrameMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnCanvasCommand(WPARAM wp, LPARAM lp);

  Win32Toolkit& toolkit_;
  WindowDesign design_;
  WindowHandler& handler_;
  HWND frame_ = nullptr;
  HWND viewport_ = nullptr;
  HWND canvas_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  std::vector<std::unique_ptr<Win32Control>> controls_;  // tab order, then the rest
  std::map<std::pair<std::string, int>, Win32Control*> byName_;
  std::map<int, Win32Control*> byId_;
  int nextId_ = kFirstControlId;
  std::optional<float> outerTwips_;  // set by SetOuterHeight
  int contentHeight_ = 0;            // pixels: the whole inside
  int scrollPos_ = 0;
  bool scrolls_ = false;
  bool loaded_ = false;
  bool shown_ = false;
  bool visible_ = false;
  HWND lastFocus_ = nullptr;
};

class Win32Toolkit : public Toolkit {
 public:
  explicit Win32Toolkit(std::u16string title) : title_(std::move(title)) {}
  ~Win32Toolkit() override { windows_.clear(); }

  Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) override {
    windows_.push_back(std::make_unique<Win32Window>(*this, design, handler));
    return *windows_.back();
  }
  MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) override;
  std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                          const std::u16string& defaultText) override;
  void EndProgram(int exitCode) override;
  int Run() override;

  bool ended() const { return ended_; }

 private:
  HWND DialogOwner() const;
  bool RouteDialogMessage(MSG& msg) const;

  std::u16string title_;
  std::vector<std::unique_ptr<Win32Window>> windows_;
  bool ended_ = false;
  bool running_ = false;
  int exitCode_ = 0;
};

// ---------------------------------------------------------------------------------------

void Win32Control::Create(HWND canvas, HFONT font) {
  if (design_.kind == ControlKind::Line) return;  // painted by the canvas
  const wchar_t* cls = L"BUTTON";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  switch (design_.kind) {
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
  if (design_.tabIndex >= 0 && design_.kind != ControlKind::Label) style |= WS_TABSTOP;
  if (design_.visible) style |= WS_VISIBLE;
  if (!design_.enabled) style |= WS_DISABLED;
  hwnd_ = CreateWindowExW(exStyle, cls, Wide(design_.caption), style, 0, 0, 0, 0, canvas,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), nullptr);
  // An edit holds 32767 characters by default; a long value must not be cut as it is typed.
  if (design_.kind == ControlKind::TextBox) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
  // Tab order is the order of the children; a created member joins its end.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetFont(font);
  Place();
}

void Win32Control::Place() {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, window_.Px(design_.left), window_.Px(design_.top),
               window_.Px(design_.width), window_.Px(design_.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::SetTop(float twips) {
  design_.top = twips;
  if (hwnd_)
    Place();
  else
    InvalidateRect(window_.canvas(), nullptr, TRUE);
}

void Win32Control::SetVisible(bool visible) {
  design_.visible = visible;
  if (hwnd_)
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  else
    InvalidateRect(window_.canvas(), nullptr, TRUE);
}

std::u16string Win32Control::Text() const {
  if (!hwnd_) return design_.caption;
  const int n = GetWindowTextLengthW(hwnd_);
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(hwnd_, buf.data(), n + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(got));
}

void Win32Control::SetText(const std::u16string& text) {
  design_.caption = text;
  if (hwnd_) SetWindowTextW(hwnd_, Wide(text));
}

void Win32Control::SetChecked(bool checked) {
  checked_ = checked;
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  window_.RaiseClick(*this);
}

void Win32Control::SetFocus() {
  if (!hwnd_) return;
  window_.RememberFocus(hwnd_);
  window_.ScrollIntoView(*this);
  if (window_.Visible()) ::SetFocus(hwnd_);
}

// ---------------------------------------------------------------------------------------

Win32Window::Win32Window(Win32Toolkit& toolkit, const WindowDesign& design, WindowHandler& handler)
    : toolkit_(toolkit), design_(design), handler_(handler) {
  if (design_.outerHeight > 0) outerTwips_ = design_.outerHeight;
  dpi_ = SystemDpi();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  frame_ = CreateWindowExW(kFrameExStyle, kFrameClass, Wide(design_.caption), kFrameStyle,
                           Px(design_.left), Px(design_.top), 100, 100, nullptr, nullptr, instance,
                           this);
  BuildMenu();
  dpi_ = DpiOf(frame_);
  font_ = CreateMessageFont(dpi_);
  viewport_ = CreateWindowExW(WS_EX_CONTROLPARENT, kViewportClass, L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, frame_, nullptr,
                              instance, this);
  canvas_ = CreateWindowExW(WS_EX_CONTROLPARENT, kCanvasClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, viewport_, nullptr,
                            instance, this);

  // Children in tab order, so that IsDialogMessage walks them by tabIndex.
  std::vector<const ControlDesign*> order;
  for (const ControlDesign& c : design_.controls) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
    const int ta = a->tabIndex < 0 ? INT32_MAX : a->tabIndex;
    const int tb = b->tabIndex < 0 ? INT32_MAX : b->tabIndex;
    return ta < tb;
  });
  for (const ControlDesign* c : order) Add(*c);
  Layout(true);
}

Win32Window::~Win32Window() {
  if (frame_) {
    SetWindowLongPtrW(frame_, GWLP_USERDATA, 0);
    DestroyWindow(frame_);
  }
  if (font_) DeleteObject(font_);
}

Win32Control& Win32Window::Add(ControlDesign design) {
  const int id = nextId_++;
  auto control = std::make_unique<Win32Control>(*this, std::move(design), id);
  Win32Control& c = *control;
  controls_.push_back(std::move(control));
  byName_[{c.design().name, c.design().index}] = &c;
  byId_[id] = &c;
  c.Create(canvas_, font_);
  return c;
}

void Win32Window::BuildMenu() {
  if (design_.menu.empty()) return;
  HMENU bar = CreateMenu();
  for (size_t i = 0; i < design_.menu.size(); ++i)
    AppendMenuW(bar, MF_STRING, kFirstMenuId + i, Wide(design_.menu[i].caption));
  SetMenu(frame_, bar);
}

UINT Win32Window::MenuId(const std::string& command) const {
  for (size_t i = 0; i < design_.menu.size(); ++i)
    if (design_.menu[i].name == command) return static_cast<UINT>(kFirstMenuId + i);
  assert(false && "no such menu command");
  return 0;
}

Control& Win32Window::Get(const std::string& name, int index) {
  Win32Control* c = Find(name, index);
  assert(c && "no such control");
  return *c;
}

Control& Win32Window::CreateMember(const std::string& name, int index) {
  assert(!Find(name, index) && "member exists already");
  const Win32Control* lowest = nullptr;
  for (const auto& c : controls_)
    if (c->design().name == name && c->design().index >= 1 &&
        (!lowest || c->design().index < lowest->design().index))
      lowest = c.get();
  assert(lowest && "no control array of that name");
  ControlDesign d = lowest->design();
  d.index = index;
  d.visible = false;
  if (d.kind == ControlKind::TextBox) d.caption.clear();
  return Add(std::move(d));
}

float Win32Window::OuterHeight() const {
  if (outerTwips_) return *outerTwips_;
  const FrameMetrics f = Frame(kFrameStyle, kFrameExStyle, !design_.menu.empty(), dpi_);
  return static_cast<float>(Px(design_.clientHeight) + f.height) * 1440.0f /
         static_cast<float>(dpi_);
}

void Win32Window::SetOuterHeight(float twips) {
  outerTwips_ = twips;
  Layout(!shown_);  // once shown, the window stays where the user has it
}

void Win32Window::Layout(bool place) {
  const FrameMetrics f = Frame(kFrameStyle, kFrameExStyle, !design_.menu.empty(), dpi_);
  const int clientWidth = Px(design_.clientWidth);
  contentHeight_ =
      outerTwips_ ? std::max(0, Px(*outerTwips_) - f.height) : Px(design_.clientHeight);
  int outerWidth = clientWidth + f.width;
  int outerHeight = contentHeight_ + f.height;

  POINT pos;
  if (place) {
    pos = {Px(design_.left), Px(design_.top)};
    if (design_.insideIsPlaced) pos = {pos.x - f.clientLeft, pos.y - f.clientTop};
  } else {
    RECT now;
    GetWindowRect(frame_, &now);
    pos = {now.left, now.top};
  }
  const RECT work = WorkAreaAt(pos, outerWidth, outerHeight);
  const int workHeight = static_cast<int>(work.bottom - work.top);
  scrolls_ = outerHeight > workHeight;
  if (scrolls_) {
    outerHeight = workHeight;
    outerWidth += ScrollBarWidth(dpi_);  // the bar must not cover the check box column
  }
  // A window that would stand partly off the screen moves onto it.
  pos.x = std::max(static_cast<LONG>(work.left),
                   std::min(pos.x, static_cast<LONG>(work.right - outerWidth)));
  pos.y = std::max(static_cast<LONG>(work.top),
                   std::min(pos.y, static_cast<LONG>(work.bottom - outerHeight)));
  SetWindowPos(frame_, nullptr, pos.x, pos.y, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(canvas_, nullptr, 0, -scrollPos_, clientWidth, contentHeight_,
               SWP_NOZORDER | SWP_NOACTIVATE);
  FitViewport();
}

void Win32Window::FitViewport() {
  RECT client;
  GetClientRect(frame_, &client);
  SetWindowPos(viewport_, nullptr, 0, 0, client.right, client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RECT inside;
  GetClientRect(viewport_, &inside);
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
  SetScrollInfo(viewport_, SB_VERT, &si, TRUE);
  SetWindowPos(canvas_, nullptr, 0, -pos, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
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

void Win32Window::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  HFONT old = font_;
  font_ = CreateMessageFont(dpi_);
  for (const auto& c : controls_) {
    c->SetFont(font_);
    c->Place();
  }
  if (old) DeleteObject(old);
  InvalidateRect(canvas_, nullptr, TRUE);
}

HWND Win32Window::FirstFocus() const {
  for (const auto& c : controls_)
    if (c->TakesFocus() && c->Visible()) return c->hwnd();
  return nullptr;
}

bool Win32Window::Ended() const {
  return toolkit_.ended();
}

void Win32Window::RaiseClick(const Win32Control& control) {
  if (!Ended()) handler_.Click(control.design().name, control.design().index);
}

void Win32Window::Show() {
  if (Ended()) return;
  if (!loaded_) {
    loaded_ = true;
    handler_.Load();
    if (Ended()) return;  // the load ended the program: never shown
    if (!lastFocus_) lastFocus_ = FirstFocus();
  }
  visible_ = true;
  shown_ = true;
  ShowWindow(frame_, SW_SHOW);
  SetForegroundWindow(frame_);
  if (lastFocus_ && IsWindowVisible(lastFocus_)) ::SetFocus(lastFocus_);
}

void Win32Window::Hide() {
  const HWND focus = GetFocus();
  if (focus && IsChild(frame_, focus)) lastFocus_ = focus;
  visible_ = false;
  ShowWindow(frame_, SW_HIDE);
}

void Win32Window::PaintLines(HDC dc) const {
  for (const auto& c : controls_) {
    const ControlDesign& d = c->design();
    if (d.kind != ControlKind::Line || !d.visible) continue;
    const int x = Px(d.left);
    const int y = Px(d.top);
    RECT r{x, y, x + std::max(1, Px(d.width)), y + 1};
    FillRect(
        dc, &r,
        GetSysColorBrush(d.lineColour == LineColour::WindowText ? COLOR_WINDOWTEXT : COLOR_WINDOW));
  }
}

LRESULT Win32Window::OnCanvasCommand(WPARAM wp, LPARAM lp) {
  const auto it = byId_.find(LOWORD(wp));
  if (it == byId_.end() || lp == 0) return 0;
  Win32Control& c = *it->second;
  const UINT code = HIWORD(wp);
  if (code == EN_SETFOCUS) {
    lastFocus_ = c.hwnd();
    ScrollIntoView(c);
  } else if (code == BN_CLICKED) {  // also STN_CLICKED of a label: both are 0
    if (Ended()) return 0;
    if (c.design().kind == ControlKind::CheckBox)
      c.ToggleByUser();
    else if (c.design().kind != ControlKind::TextBox)
      RaiseClick(c);
  }
  return 0;
}

LRESULT Win32Window::OnFrameMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wp);
      if (lp == 0 && HIWORD(wp) == 0 && id >= kFirstMenuId &&
          id < kFirstMenuId + design_.menu.size()) {
        if (!Ended()) handler_.MenuClick(design_.menu[id - kFirstMenuId].name);
      } else if (id == IDOK && lp == 0) {
        // Enter: with no default button the focused button is the one it presses.
        const HWND focus = GetFocus();
        for (const auto& c : controls_)
          if (c->hwnd() == focus && c->design().kind == ControlKind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
      }
      return 0;
    }
    case WM_CLOSE:
      if (!Ended()) handler_.CloseRequested();
      return 0;  // the window is only ever hidden
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(frame_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindowVisible(lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (lastFocus_ && IsWindowVisible(lastFocus_)) ::SetFocus(lastFocus_);
      return 0;
    case WM_SIZE:
      if (viewport_) FitViewport();
      return 0;
    case WM_DPICHANGED: {
      ApplyDpi(HIWORD(wp));
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(frame_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
      Layout(false);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(frame_, msg, wp, lp);
}

template <class T>
T* FromCreate(HWND hwnd, UINT msg, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (!self || msg == WM_NCCREATE || !self->frame_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->OnFrameMessage(msg, wp, lp);
}

LRESULT CALLBACK Win32Window::ViewportProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (self && self->canvas_) {
    if (msg == WM_VSCROLL) {
      RECT inside;
      GetClientRect(hwnd, &inside);
      const int line = self->Px(382.5f);  // one row
      const int page = std::max(line, static_cast<int>(inside.bottom) - line);
      int pos = self->scrollPos_;
      switch (LOWORD(wp)) {
        case SB_LINEUP:
          pos -= line;
          break;
        case SB_LINEDOWN:
          pos += line;
          break;
        case SB_PAGEUP:
          pos -= page;
          break;
        case SB_PAGEDOWN:
          pos += page;
          break;
        case SB_TOP:
          pos = 0;
          break;
        case SB_BOTTOM:
          pos = self->contentHeight_;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si{};
          si.cbSize = sizeof si;
          si.fMask = SIF_TRACKPOS;
          GetScrollInfo(hwnd, SB_VERT, &si);
          pos = si.nTrackPos;
          break;
        }
        default:
          break;
      }
      self->ScrollTo(pos);
      return 0;
    }
    if (msg == WM_MOUSEWHEEL) {
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      self->ScrollTo(self->scrollPos_ - notches * 3 * self->Px(382.5f));
      return 0;
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK Win32Window::CanvasProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Window* self = FromCreate<Win32Window>(hwnd, msg, lp);
  if (self && self->canvas_) {
    switch (msg) {
      case WM_COMMAND:
        return self->OnCanvasCommand(wp, lp);
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        self->PaintLines(dc);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------------------

HWND Win32Toolkit::DialogOwner() const {
  for (const auto& w : windows_)
    if (w->Visible()) return w->frame();
  return nullptr;
}

MessageAnswer Win32Toolkit::MessageBox(const std::u16string& prompt, MessageButtons buttons) {
  const HWND owner = DialogOwner();
  UINT flags = buttons == MessageButtons::YesNo ? MB_YESNO | MB_DEFBUTTON1 : MB_OK;
  flags |= MB_SETFOREGROUND | (owner ? MB_APPLMODAL : MB_TASKMODAL);
  const int answer = MessageBoxW(owner, Wide(prompt), Wide(title_), flags);
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

std::u16string Win32Toolkit::InputBox(const std::u16string& prompt, const std::u16string& title,
                                      const std::u16string& defaultText) {
  return RunInputBox(DialogOwner(), prompt, title, defaultText);
}

void Win32Toolkit::EndProgram(int exitCode) {
  if (ended_) return;
  ended_ = true;
  exitCode_ = exitCode;
  for (const auto& w : windows_) w->HideForEnd();
  if (running_) PostQuitMessage(exitCode);
}

bool Win32Toolkit::RouteDialogMessage(MSG& msg) const {
  if (!msg.hwnd) return false;
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  for (const auto& w : windows_)
    if (w->frame() == root) return IsDialogMessageW(root, &msg) != FALSE;
  return false;
}

int Win32Toolkit::Run() {
  if (ended_) return exitCode_;
  running_ = true;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (RouteDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  running_ = false;
  return exitCode_;
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);

  wc.lpfnWndProc = &Win32Window::FrameProc;
  wc.lpszClassName = kFrameClass;
  wc.hIcon = WindowIconHandle(GetSystemMetrics(SM_CXICON));
  wc.hIconSm = WindowIconHandle(GetSystemMetrics(SM_CXSMICON));
  RegisterClassExW(&wc);

  wc.hIcon = wc.hIconSm = nullptr;
  wc.lpfnWndProc = &Win32Window::ViewportProc;
  wc.lpszClassName = kViewportClass;
  RegisterClassExW(&wc);

  wc.lpfnWndProc = &Win32Window::CanvasProc;
  wc.lpszClassName = kCanvasClass;
  RegisterClassExW(&wc);
}

Win32Window& Native(Window& window) {
  auto* w = dynamic_cast<Win32Window*>(&window);
  assert(w && "not a window of the Win32 backend");
  return *w;
}

}  // namespace

HWND FrameHandle(Window& window) {
  return Native(window).frame();
}
HWND ViewportHandle(Window& window) {
  return Native(window).viewport();
}
HWND ControlHandle(Window& window, const std::string& name, int index) {
  const Win32Control* c = Native(window).Find(name, index);
  return c ? c->hwnd() : nullptr;
}
UINT MenuCommandId(Window& window, const std::string& command) {
  return Native(window).MenuId(command);
}
UINT WindowDpi(Window& window) {
  return Native(window).dpi();
}

}  // namespace win32

std::unique_ptr<Toolkit> CreateToolkit(int& /*argc*/, char** /*argv*/,
                                       const std::u16string& title) {
  win32::RegisterClasses();
  return std::make_unique<win32::Win32Toolkit>(title);
}

}  // namespace paramkey::ui
