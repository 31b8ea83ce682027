#include "ui/main_window.h"

#include <new>

#include "error/user_error.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/value_hints.h"

namespace paramkey::ui {
namespace {

// Handed to the toolkit before any window shows, so that saying it later needs no memory.
constexpr char16_t kOutOfMemoryPrompt[] =
    u"Der Arbeitsspeicher reicht nicht aus, um die Mapkey-Datei zu schreiben. Es wurde nichts "
    u"geschrieben; Ihre Eingaben sind erhalten.\n\nBitte schließen Sie andere Programme und "
    u"klicken Sie dann erneut auf PARAMETER SETZEN.";

}  // namespace

MainWindow::MainWindow(Toolkit& toolkit, data::ParamTables& tables, session::Paths paths,
                       Navigator& navigator)
    : toolkit_(toolkit),
      tables_(tables),
      paths_(std::move(paths)),
      navigator_(navigator),
      window_(toolkit.CreateWindow(MainDesign(), *this)) {
  toolkit_.PrepareOutOfMemoryBox(kOutOfMemoryPrompt);
}

void MainWindow::Load() {
  try {
    session::LoadForEditing(tables_, paths_);
  } catch (const error::UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    toolkit_.EndProgram(1);
    return;
  }
  if (tables_.SpecialCount() == 0) window_.Get(names::kCSpezial).SetVisible(false);
}

void MainWindow::Click(const std::string& control, int /*index*/) {
  for (data::ParamGroup group : data::kListedGroups) {
    if (control == ListWindowOf(group).openButton) {
      window_.Hide();
      navigator_.ShowList(group);
      return;
    }
  }
  using Action = void (MainWindow::*)();
  static constexpr struct {
    const char* control;
    Action action;
  } kActions[] = {
      {names::kSetzen, &MainWindow::WriteAndEnd},
      {names::kAbbruch, &MainWindow::Cancel},
      {names::kLabel1, &MainWindow::ShowAuthor},
  };
  for (const auto& [name, action] : kActions)
    if (control == name) return (this->*action)();
}

void MainWindow::MenuClick(const std::string& command) {
  window_.Fail(MainDesign().name + " has no command " + command);
}

// A refused write keeps the window, so the designer can correct the value it names. So does
// running out of memory anywhere on the way (the question's prompt, the file, the refusal's
// message): nothing is written then and every edit is still in the tables, so the box
// prepared at start-up says so and the designer may try again once memory is free.
void MainWindow::WriteAndEnd() {
  try {
    if (!WriteMarkedValues()) return;
    try {
      session::WriteMapkey(tables_, paths_);
    } catch (const error::UserError& error) {
      toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
      return;
    }
  } catch (const std::bad_alloc&) {
    toolkit_.ShowOutOfMemoryBox();
    return;
  }
  toolkit_.EndProgram(0);
}

bool MainWindow::WriteMarkedValues() {
  constexpr int kNamed = 5;
  std::u16string named;
  int marked = 0;
  bool ruleMarked = false;  // some value breaks a rule of the site, not only its type
  for (const data::ParamRecord& entry : tables_.Entries()) {
    const ValueMarks marks = MarksOf(tables_.Rules().Find(entry.name), entry.type, entry.value);
    if (!marks.Marked()) continue;
    ruleMarked = ruleMarked || !marks.rule.empty();
    if (++marked > kNamed) continue;
    // Piece by piece: GCC 12's release build takes a chain of literal + string for an
    // overlapping copy.
    named += u'\n';
    named += text::Decode(entry.name);
    named += u" = ";
    named += text::Decode(entry.value);
  }
  if (marked == 0) return true;
  if (marked > kNamed)
    named += u"\n… und " + text::FromUtf8(std::to_string(marked - kNamed)) + u" weitere";
  const std::u16string prompt = (ruleMarked ? u"Diese Werte passen nicht zu ihrem Typ oder "
                                              u"verletzen eine Regel aus param.dat:\n"
                                            : u"Diese Werte passen nicht zu ihrem Typ:\n") +
                                named + u"\n\nTrotzdem schreiben?";
  return toolkit_.MessageBox(prompt, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void MainWindow::Cancel() {
  if (toolkit_.MessageBox(u"Wirklch ? ", MessageButtons::YesNo) == MessageAnswer::Yes)
    toolkit_.EndProgram(0);
}

void MainWindow::ShowAuthor() {
  toolkit_.MessageBox(u"paramkey – geschrieben vom paramkey-Entwicklerteam", MessageButtons::Ok);
}

}  // namespace paramkey::ui
