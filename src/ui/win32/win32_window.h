// Inside the Win32 backend: a window's frame, viewport and canvas, for win32_*.cpp only. The
// state they show (controls, registry, tab order, members, loaded and ended) is ui/toolkit's
// WindowState and ControlState; the classes here mirror it onto native windows.
#pragma once

#include "ui/win32/windows_api.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/toolkit_state.h"
#include "ui/win32/win32_control.h"
#include "ui/win32/win32_rows.h"

namespace paramkey::ui::win32 {

// Ids below 100 are left to IDOK and IDCANCEL, which IsDialogMessage sends for Enter and Esc.
// A child keeps its id whichever control it stands for; a spare one has none.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstMenuId = 40000;

// The classes of the frame, its scrolling viewport and the canvas that holds the controls;
// registered once, before the first window.
inline constexpr wchar_t kFrameClass[] = L"paramkey.Frame";
inline constexpr wchar_t kViewportClass[] = L"paramkey.Viewport";
inline constexpr wchar_t kCanvasClass[] = L"paramkey.Canvas";
void RegisterClasses();

// A top-level frame with a real menu bar; inside it a viewport that gets a vertical scroll
// bar when the window would outgrow the screen, and in that a canvas that holds the controls
// at their twips positions converted through the window's DPI.
//
// The native windows come with the first showing: a list window that is never opened costs
// no native call.
class Win32Window final : public WindowState {
 public:
  Win32Window(ToolkitState& toolkit, const WindowDesign& design, WindowHandler& handler);
  ~Win32Window() override;

  HWND Frame() const { return frame_; }
  HWND Viewport() const { return viewport_; }
  HWND Canvas() const { return canvas_; }
  HFONT Font() const { return font_; }
  UINT Dpi() const { return dpi_; }
  // The pixel row of the inside that the canvas's top edge shows.
  int CanvasTop() const { return canvasTop_; }
  Win32Rows& Rows() const { return *rows_; }
  // Tab (forward) or Shift+Tab from the focus, through every row.
  void MoveFocus(bool forward);
  int Px(float twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / 1440.0));
  }
  UINT MenuId(const std::string& command) const;
  HFONT Font(bool bold) const { return bold ? boldFont_ : font_; }
  HWND Tips() const { return tips_; }
  void ScrollIntoView(const Win32Control& control);
  HWND Status() const { return status_; }
  // The status line shows the focused control's description.
  void UpdateStatus();
  // A control's look changed: the status line follows when it is the focus.
  void LookChanged(const Win32Control& control);
  // How far below a label's top its caption goes to stand on the value's baseline of a box
  // `boxHeight` twips high, and still fit the label's `labelPx`: measured once per DPI.
  int CaptionDown(float boxHeight, int labelPx);

  static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK ViewportProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK CanvasProc(HWND, UINT, WPARAM, LPARAM);

 private:
  // The controls get their ids at once and their native children once the canvas exists.
  std::unique_ptr<ControlState> NewControl(const ControlDesign& design) override;
  void MemberCreated(ControlState& member) override;
  // A list's rows off the screen cost nothing until they come on it.
  bool MakesRowsWhenNeeded() const override { return true; }
  // Frame, menu bar, viewport, canvas and tooltip, before the first load.
  void Loading() override;
  void CreateNative();
  void BuildMenu();
  void ShowNative() override;
  void HideNative() override;
  void ShowNote(const std::u16string& note) override;

  // Layout in pixels of the window's DPI.
  float FramedInsideHeight() const override;
  void OuterHeightChanged() override;
  void InsideWidthChanged() override;
  // Sizes the frame from the designed inside or the outer height set, caps it at the work
  // area (the inside then scrolls) and, with `place`, puts it at its designed place.
  void Layout(bool place);
  void FitViewport();
  void ScrollTo(int pos);
  void ApplyDpi(UINT dpi);
  void PaintLines(HDC dc) const;
  LRESULT OnFrameMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnCanvasCommand(WPARAM wp, LPARAM lp);
  LRESULT OnCanvasNotify(LPARAM lp);
  Win32Control* ControlOf(HWND hwnd) const;
  // The focus is the toolkit state's (RowView): the child of that control, if it has one.
  HWND FocusChild() const;
  // Gives that child the keyboard focus; false when it has none to give.
  bool RestoreFocus() const;
  const ControlState* FocusedControl() const override;
  float PageHeight() const override;
  void CreateFonts();

  HWND frame_ = nullptr;
  HWND viewport_ = nullptr;
  HWND canvas_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HWND tips_ = nullptr;    // one tooltip control for every control of the window
  HWND status_ = nullptr;  // below the viewport, when the design has a status line
  int StatusHeight() const { return status_ ? statusHeight_ : 0; }
  int statusHeight_ = 0;  // pixels, for the font
  std::u16string note_;   // shown there in place of the focus's description, a moment
  static constexpr UINT_PTR kNoteTimer = 1;
  UINT dpi_ = 96;
  std::vector<const ControlState*> lines_;  // painted by the canvas
  int contentHeight_ = 0;                   // pixels: the whole inside
  int scrollPos_ = 0;
  // The canvas is kCanvasScreens viewports high and starts at canvasTop_ of the inside, so
  // no child stands more than a few screens from the viewport (win32_rows.h).
  static constexpr int kCanvasScreens = 3;
  int canvasTop_ = -1;
  int boxTextTop_ = -1;  // pixels from a value box's top to its text's; -1: not measured
  int textHeight_ = 0;
  bool scrolls_ = false;
  bool shown_ = false;
  std::unique_ptr<Win32Rows> rows_;
};

}  // namespace paramkey::ui::win32
