// The small windowing layer that paramkey's four windows are written against.
//
// The window logic (ui/) knows only these classes; a backend (ui/qt, ui/win32, or the
// recording double of the tests) implements them. The layer offers exactly what the
// windows need and nothing more:
//  - WindowDesign / ControlDesign: a window described as data, the way form files do it.
//  - Toolkit: creates windows from designs, shows the modal dialogs, runs the event loop
//    (message, input and the question before writing) and ends the program.
//  - Window: show/hide (the load event is raised on the first showing), outer height,
//    controls by name and index, control-array members created at run time, and a list's
//    rows made by a RowMaker when they are first needed.
//  - Control: one class for labels, text boxes, drop-downs, check boxes and buttons; a text
//    box also carries a tooltip, a mark of two levels, bold type and context-menu items for
//    the designer, and may become a drop-down of values (closed: pick only; open: any text,
//    values offered); any control a name and a description for a screen reader, which a
//    window with a status line also shows there for the focused control.
//  - WindowHandler: the events a window raises into its logic (clicks, menu commands and
//    the design's keys, typing, Enter, context-menu picks, closing).
//
// All geometry is in twips (1/1440 inch) as float. A backend converts to its pixels; the
// logic never sees a pixel.
//
// Who owns what: the toolkit owns the windows it creates, until it is destroyed; a window
// holds its handler by reference, and the handlers (the window logic, which WindowsApp
// holds) belong to the caller and go before the toolkit does. EndProgram is what makes that
// safe: from then on no handler is raised, whatever the native windows still deliver, so
// no event reaches logic that has ended or is gone.
//
// What does not touch a window system is written once, in toolkit_state.h, and every
// backend builds on it: each control's state (kind, name, index, text, rectangle, visible,
// enabled, checked, tab index), the controls by name and index, the tab order, new array
// members, the window's loaded state and the program's end. That state is the authority:
// the logic reads and writes it whether or not a native control stands behind it, and a
// backend only mirrors it onto its widgets and hands the user's changes back. Which controls
// have a widget at all is shared too: row_view.h says which are on the screen, and
// native_pool.h keeps the widgets handed out and the spare ones.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace paramkey::ui {

// A drop-down holds a value as a text box does and offers values to pick: a closed one takes
// only those (a letter steps on to the next that starts with it, as the platform's lists do),
// an open one any text.
enum class ControlKind { Label, TextBox, CheckBox, Button, Line, OpenDropDown, ClosedDropDown };
inline constexpr size_t kControlKinds = 7;  // for tables by kind
// The kinds that hold a value the designer edits: a text box and the two drop-downs.
constexpr bool HoldsValue(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::OpenDropDown ||
         kind == ControlKind::ClosedDropDown;
}

// A device-independent pixel (1/96 inch) in twips: the backends' unit where the platform
// scales for the screen itself.
inline constexpr float kTwipsPerPixel = 1440.0f / 96.0f;

// How strongly a text box's value is marked: Doubt, the CAD system may not take it for its
// type; Refused, the mapkey file cannot hold it, so PARAMETER SETZEN would refuse it.
enum class Mark { None, Doubt, Refused };

// The background of a marked text box: orange that still reads as grey 0.83 against the
// white of a plain box, and a deeper red for a refused value. Colour is never the only sign:
// a backend also draws a dark frame inside the box, broken (dashes) for a doubt and solid and
// thicker for a refusal, so the two levels read in grey scale and without colour vision.
struct Rgb {
  unsigned char red, green, blue;
};
inline constexpr Rgb kMarkTint{0xFF, 0xC8, 0x8C};
inline constexpr Rgb kRefusedTint{0xF4, 0x9A, 0x9A};
inline constexpr Rgb kMarkFrame{0x40, 0x20, 0x00};
// The frame's width in device-independent pixels, by level, where a backend draws it inside
// the box (Qt); the Win32 backend draws it in the edit's two-pixel sunken border instead.
inline constexpr int kMarkFrameWidth[] = {0, 2, 3};

// Lines are drawn in one of two system colours; together they make an engraved rule.
enum class LineColour { WindowText, WindowBackground };

// How a control follows the width of its window's inside when the designer makes the window
// wider or narrower than designed. Only left and width change; the designed place is the
// place at the designed width.
enum class WidthRule {
  Fixed,    // keeps its place and width
  Widens,   // takes the extra width; with less it keeps its width (its least) and moves left
  Follows,  // keeps its distance from the right edge
  Yields,   // gives up width when there is less, keeps its width when there is more
  Spans,    // takes the extra width, keeps its width when there is less
};

struct ControlDesign {
  ControlKind kind = ControlKind::Label;
  std::string name;        // "Setzen", or the array name "Tex"
  int index = 0;           // 0: a single control; >= 1: member of the control array `name`
  std::u16string caption;  // label/button/check box caption; initial text of a text box
  // For a line: it runs from (left, top), width long.
  float left = 0, top = 0, width = 0, height = 0;
  // Position in the tab order; -1 takes no focus. Labels, lines and disabled controls never
  // take the focus, whatever their index.
  int tabIndex = -1;
  bool enabled = true;
  bool visible = true;
  LineColour lineColour = LineColour::WindowText;
  WidthRule widthRule = WidthRule::Fixed;
  // A label beside a text box of this height at the same top: its caption stands on the
  // baseline of the box's value, not at the label's top edge (0: at its top edge).
  float baselineOfBox = 0;
};

struct MenuDesign {
  std::string name;        // "M_zuruck"
  std::u16string caption;  // "&Zurück": "&" marks the access key, shown the platform's way
};

// Keys that a window turns into one of its commands (MenuClick), with or without a menu item,
// and the keys that move the focus through a list's rows (WindowState::RaiseKey).
enum class Key { Escape, CtrlF, F1, F3, F8, PageUp, PageDown, CtrlHome, CtrlEnd };
struct KeyDesign {
  Key key;
  std::string command;
};

inline constexpr int kStatusLines = 3;

struct WindowDesign {
  std::string name;        // "FMain"
  std::u16string caption;  // "Hauptmenü"
  // Where the window stands on the screen. With insideIsPlaced the point is the top-left
  // corner of the window's inside (client area); otherwise of its outer frame.
  float left = 0, top = 0;
  bool insideIsPlaced = false;
  float clientWidth = 0;
  // Exactly one of these is given: the inside height, or the outer height (frame, title bar
  // and menu bar included).
  float clientHeight = 0;
  float outerHeight = 0;
  // One step of the scroll bar when the inside scrolls; a mouse-wheel notch is three.
  float lineStep = 255;
  // A line below the inside, outside the designed height, that shows the description of the
  // focused control (Control::SetAccessible). It wraps, and is high enough for kStatusLines
  // lines, so that its whole text shows at the designed width.
  bool statusLine = false;
  std::vector<MenuDesign> menu;  // top-level commands, left to right, no submenus
  std::vector<KeyDesign> keys;
  std::vector<ControlDesign> controls;
};

class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // Raised once, by the first Show(), before the window becomes visible. If the handler
  // ends the program, the window is never shown.
  virtual void Load() {}
  // A button or check box was clicked, by the user or (check box) by SetChecked.
  // index is the control-array index, 0 for a single control.
  virtual void Click(const std::string& /*control*/, int /*index*/) {}
  virtual void MenuClick(const std::string& /*command*/) {}
  // The user closes the window through its frame. The window stays as it is; the handler
  // decides what happens.
  virtual void CloseRequested() {}
  // The user changed the text of a text box, or picked a drop-down's value (not raised by
  // SetText).
  virtual void Change(const std::string& /*control*/, int /*index*/) {}
  // Enter in a text box or drop-down; Enter on a button is its Click.
  virtual void Enter(const std::string& /*control*/, int /*index*/) {}
  // An item of the control's context menu was picked.
  virtual void ContextClick(const std::string& /*control*/, int /*index*/,
                            const std::string& /*command*/) {}
};

class Control {
 public:
  virtual ~Control() = default;
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetTop(float twips) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Enabled() const = 0;
  // Caption of a label, button or check box; text of a text box; a drop-down's value.
  virtual std::u16string Text() const = 0;
  virtual void SetText(const std::u16string& text) = 0;
  // A text box's text replaced as if the user had typed it: the platform's undo (Ctrl+Z)
  // takes it back, and that undo is a Change like any typing. The call itself raises none.
  virtual void ReplaceValue(const std::u16string& text) = 0;
  virtual bool Checked() const = 0;
  // Raises Click of this check box at once, inside this call, before it returns. Other
  // kinds have no checked state: nothing changes, nothing is raised.
  virtual void SetChecked(bool checked) = 0;
  // Gives the control the keyboard focus; a backend that scrolls scrolls it into view. It is
  // the keyboard's way (Tab, Enter, a search), so a text box's whole value is selected and
  // typing replaces it; a click focuses natively and places the cursor as the platform does.
  virtual void SetFocus() = 0;

  // How a text box tells the designer about its value. A backend adds the whole text to the
  // tooltip when the control is too narrow to show it.
  virtual void SetToolTip(const std::u16string& text) = 0;
  // Tint and frame by level (kMarkTint, kRefusedTint, kMarkFrame).
  virtual void SetMark(Mark mark) = 0;
  virtual void SetBold(bool bold) = 0;
  // Items offered first in the control's context menu (right click, Shift+F10).
  virtual void SetContextMenu(std::vector<MenuDesign> items) = 0;
  // A value's control becomes `kind` (TextBox, OpenDropDown or ClosedDropDown) offering
  // `values` (none for a text box); place, size, text and look stay. A closed drop-down's
  // text is always one of its entries: a text it lacks (set, or held when it became one)
  // stands as the first entry, before the values, until another such text takes its place.
  virtual void SetDropDown(ControlKind kind, std::vector<std::u16string> values) = 0;
  // A value's control that the designer cannot change: it shows its value read-only (greyed
  // on the window's colour), still takes the focus in its place of the tab order and lets
  // its text be selected and copied; typing, pasting and picking change nothing, and no
  // Change is raised. A drop-down is made a text box first (SetDropDown) by the logic.
  virtual void SetReadOnly(bool readOnly) = 0;
  // What a screen reader says of the control: its name ("Masse in kg" for a value, whose
  // caption is a label of its own) and a description. A window with a status line shows the
  // focused control's description there.
  virtual void SetAccessible(const std::u16string& name, const std::u16string& description) = 0;
};

// Makes the rows of a list: the members of its control arrays for one row, then their
// texts, marks and state.
class RowMaker {
 public:
  virtual ~RowMaker() = default;
  // Creates row `row`'s members (CreateMember), placed at their row's top and shown.
  virtual void CreateRow(int row) = 0;
  // Gives row `row`'s members what they show. Row 1 is the design's.
  virtual void FillRow(int row) = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  // name and index as in ControlDesign. Asking for a control that does not exist is a
  // programming error: "paramkey: <window> has no control <name(index)>" on stderr, then
  // the program aborts (the recording double fails the test instead).
  virtual Control& Get(const std::string& name, int index = 0) = 0;
  // A new member of a control array. It takes place, size, kind and enabled state of the
  // array's lowest member as they are now, starts hidden, unchecked, with empty text and no
  // drop-down values whatever its kind, and joins the end of the tab order (when the lowest member
  // takes focus; among rows made when needed, its row's place).
  virtual Control& CreateMember(const std::string& name, int index) = 0;
  // Rows 1 to `rows` of the window's control arrays, each `pitch` twips below the one
  // before, made by `maker`. A backend that shows only part of a list makes a row when it is
  // first needed: on the screen or near it, reached by Tab or a key, or asked for by Get;
  // it then creates and fills that row in one go, and never once the program has ended. Every other
  // backend makes them all now: it creates rows 2 to `rows`, then fills rows 1 to `rows`. Row 1 is
  // filled now either way.
  virtual void MakeRows(int rows, float pitch, RowMaker& maker) = 0;
  // Whether row `row` of MakeRows is made (created and filled) yet.
  virtual bool RowMade(int row) const = 0;
  virtual float OuterHeight() const = 0;
  // A backend may show less than this when the screen is smaller, and then scrolls the
  // inside; OuterHeight() still answers the height that was set.
  virtual void SetOuterHeight(float twips) = 0;
  // Modeless, without an owner. The first call raises Load first.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  // The index of the member of control array `name` that has the keyboard focus, or 0.
  virtual int FocusedMember(const std::string& name) const = 0;
  // A programming error of the window logic, such as a command its design does not have:
  // "paramkey: <what>" on stderr, then the program aborts, in every build (the recording
  // double fails the test instead). The one way both Get and the logic report one.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
};

// YesNo: Yes is the default button; YesNoDefaultNo: No is, for a question whose Yes cannot
// be taken back.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No };

// One value that the question before writing names: where it is shown and why it is marked.
struct QuestionEntry {
  std::u16string list;     // "Hauptparameter"
  std::u16string caption;  // "Masse in kg"
  std::u16string value;
  std::u16string reason;  // may hold line breaks
  // The mapkey file cannot hold the value: writing is not offered while one is named.
  bool refused = false;
};
inline bool AnyRefused(const std::vector<QuestionEntry>& entries) {
  for (const QuestionEntry& entry : entries)
    if (entry.refused) return true;
  return false;
}
// "Hauptparameter · Masse in kg: „12,5“ · Dezimalkomma: …": an entry as one line of the
// dialog's list, which a screen reader reads entry by entry.
std::u16string QuestionLine(const QuestionEntry& entry);
enum class QuestionChoice { Back, Write, Open };
struct QuestionAnswer {
  QuestionChoice choice = QuestionChoice::Back;
  size_t entry = 0;  // Open: the entry picked (Enter or a double-click on it)
};
inline constexpr char16_t kQuestionWrite[] = u"&Trotzdem schreiben";
inline constexpr char16_t kQuestionBack[] = u"&Zurück";

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // The window is created but not loaded; Load comes with its first Show().
  virtual Window& CreateWindow(const WindowDesign& design, WindowHandler& handler) = 0;
  // Modal, with the application's title and no icon. Closing the box counts as No (or Ok).
  // A prompt may hold line breaks.
  virtual MessageAnswer MessageBox(const std::u16string& prompt, MessageButtons buttons) = 0;
  // Modal: the prompt, the entries in a scrolling list (the first one selected), and the
  // buttons kQuestionWrite (only while no entry is refused) and kQuestionBack, Back the
  // default one; Escape and closing are Back. Enter on an entry, or a double-click, is Open
  // of that entry.
  virtual QuestionAnswer AskBeforeWriting(const std::u16string& prompt,
                                          const std::vector<QuestionEntry>& entries) = 0;
  // Modal; the edited text on OK, an empty text on Cancel or close.
  virtual std::u16string InputBox(const std::u16string& prompt, const std::u16string& title,
                                  const std::u16string& defaultText) = 0;
  // The box that says memory ran out: its prompt is handed over once, at start-up while
  // there is memory, and the backend prepares then what showing it takes. ShowOutOfMemoryBox
  // shows it (modal, OK, on the visible window) without asking for memory beyond that, and
  // never throws.
  virtual void PrepareOutOfMemoryBox(const std::u16string& prompt) = 0;
  virtual void ShowOutOfMemoryBox() noexcept = 0;
  // Ends the program at once: no further handler runs, every window disappears and Run()
  // returns exitCode. The caller returns straight after it.
  virtual void EndProgram(int exitCode) = 0;
  // Runs the event loop until EndProgram; returns at once when EndProgram came first (a
  // start-up error in the main window's load event).
  virtual int Run() = 0;
};

// The one icon of all four windows: 32 x 32 pixels, 16 colours.
struct IconImage {
  static constexpr int kSize = 32;
  unsigned int palette[16];  // 0xRRGGBB
  const char* rows[kSize];   // kSize characters each, '0'..'9','a'..'f' index palette
  int transparentIndex;      // this palette index is drawn transparent
};
const IconImage& WindowIcon();

}  // namespace paramkey::ui
