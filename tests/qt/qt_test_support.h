// Driving the real program on Qt widgets: runs in a fresh working directory, finding windows
// and controls by name, answering the modal boxes as a user would.
#pragma once

#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "data/param_tables.h"
#include "session/session.h"
#include "ui/toolkit/toolkit.h"
#include "ui/windows_app.h"

class QAction;

namespace paramkey::ui::qttest {

// What one modal box showed.
struct SeenBox {
  bool input = false;  // an input box; otherwise a message box
  QString title;
  QString text;         // the message, or the input box's prompt
  QStringList buttons;  // button texts, left to right
  QString defaultButton;
  QString value;     // the input box's text when it opened
  QString selected;  // the part of it selected, so that typing replaces it
  bool icon = false;
  QStringList entries;  // the question before writing: its list, top to bottom
};

// The answer to one box: for an input box the text typed over the selected default (a null
// text types nothing), then the button. The question before writing takes Yes ("Trotzdem
// schreiben"), No ("Zurück", by Escape) or Open: Enter on the entry numbered `typed` from 0.
struct Answer {
  enum Button { Ok, Yes, No, Cancel, Open };
  Button button = Ok;
  QString typed;
};

// Answers the modal boxes in their order by typing into them and clicking their buttons.
// A box with no answer left is cancelled and counted, so that a faulty run cannot hang.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::initializer_list<Answer> answers = {});
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  const std::vector<SeenBox>& Seen() const { return seen_; }
  int Unanswered() const { return unanswered_; }
  // Called with each box before it is answered (to draw it, for instance).
  std::function<void(QWidget&)> onBox;

 private:
  void Respond(QWidget& box);

  std::vector<Answer> answers_;
  size_t next_ = 0;
  std::vector<SeenBox> seen_;
  int unanswered_ = 0;
};

// The program's windows on the Qt toolkit, in a new working directory holding param.inf.
class ProgramRun {
 public:
  // Fixture names under tests/fixtures, or absolute paths.
  ProgramRun(const QString& definitions, const QString& listing);
  ~ProgramRun();

  // The windows' logic on its own: the main window shows, with no event loop running.
  void Start();
  // The whole windowed program, with `script` run from inside its event loop; returns the
  // exit code. A script that does not end the program ends it with -1.
  int Run(const std::function<void()>& script);

  Toolkit& Backend() { return *toolkit_; }
  WindowsApp& App() { return *app_; }
  QString WorkingDirectory() const { return dir_.path(); }
  bool OutputExists() const;
  QByteArray Output() const;

  data::ParamTables tables;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<session::Run> run_;
  std::unique_ptr<Toolkit> toolkit_;
  std::unique_ptr<WindowsApp> app_;
};

QByteArray Fixture(const QString& name);
// The top-level window of that object name, or nullptr.
QWidget* Form(const QString& name);
template <typename T = QWidget>
T* Child(const QString& window, const QString& name) {
  QWidget* form = Form(window);
  return form ? form->findChild<T*>(name) : nullptr;
}
// The window's outer height without its status line, which the window adds below the
// designed outer height.
int DesignedPart(QWidget* form);
// A menu command, clicked in the window's menu bar.
bool ClickMenu(const QString& window, const QString& command);
void ClickWidget(QWidget* widget);
// Selects the text box's text and types over it.
void TypeOver(QLineEdit* edit, const QString& text);

}  // namespace paramkey::ui::qttest
