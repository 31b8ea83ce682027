/*
 * Plays the user for the Qt window tests. BoxAnswerer hooks into dialog creation and queues one
 * call of Respond for each box, which records what the box shows and then presses a button from a
 * prepared list of answers. ProgramRun builds the program on a temporary directory and either just
 * shows its windows (Start) or runs its full event loop with a script inside (Run). The free
 * functions find windows by object name and send them mouse and key events. A BoxAnswerer has to
 * exist before the action that opens a box, because that action does not return until the box is
 * closed.
 */
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "test_support.h"
#include "ui/designs.h"
#include "ui/qt/qt_toolkit.h"
#include "ui/toolkit/backend.h"

namespace paramkey::ui::qttest {
namespace {

QString FixturePath(const QString& name) {
  // Tests that generate their own input pass an absolute path, which bypasses the fixture
  // directory.
  if (QDir::isAbsolutePath(name)) return name;
  return QString::fromStdU16String(test::Fixture(name.toStdString()).u16string());
}

QStringList ButtonTexts(const QDialogButtonBox* buttons) {
  QStringList texts;
  if (!buttons) return texts;
  // Left to right, as the user sees them.
  QList<QAbstractButton*> list = buttons->buttons();
  // Positions are compared in window coordinates, since x() alone is relative to each button's own
  // parent.
  std::sort(list.begin(), list.end(), [](QAbstractButton* a, QAbstractButton* b) {
    return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
  });
  for (QAbstractButton* button : list) texts << button->text();
  return texts;
}

}  // namespace

BoxAnswerer::BoxAnswerer(std::initializer_list<Answer> answers) : answers_(answers) {
  qt::SetDialogHook([this](QDialog& box) {
    // The box runs modal once the hook returns; answer it from inside its own loop.
    QTimer::singleShot(0, &box, [this, &box] { Respond(box); });
  });
}

BoxAnswerer::~BoxAnswerer() {
  // The hook captures this, so it must be gone before the object is.
  qt::SetDialogHook({});
}

void BoxAnswerer::Respond(QWidget& widget) {
  auto& box = static_cast<QDialog&>(widget);
  SeenBox seen;
  seen.title = box.windowTitle();
  auto* buttons = box.findChild<QDialogButtonBox*>();
  seen.buttons = ButtonTexts(buttons);
  if (auto* input = qobject_cast<QInputDialog*>(&box)) {
    seen.input = true;
    seen.text = input->labelText();
    seen.value = input->textValue();
    if (auto* edit = input->findChild<QLineEdit*>()) seen.selected = edit->selectedText();
  } else if (auto* message = qobject_cast<QMessageBox*>(&box)) {
    seen.text = message->text();
    seen.icon = message->icon() != QMessageBox::NoIcon;
    if (message->defaultButton()) seen.defaultButton = message->defaultButton()->text();
  }
  auto* entries = box.findChild<QListWidget*>(QStringLiteral("Werte"));
  if (box.objectName() == QStringLiteral("Frage") && entries) {
    if (auto* prompt = box.findChild<QLabel*>()) seen.text = prompt->text();
    for (int i = 0; i < entries->count(); ++i) seen.entries << entries->item(i)->text();
    for (auto* button : box.findChildren<QPushButton*>())
      if (button->isDefault()) seen.defaultButton = button->text();
  }
  // Recorded before any answer is chosen, so a box left without an answer still appears in Seen().
  seen_.push_back(seen);
  if (onBox) onBox(box);

  // With two answers and three boxes, the third is rejected and Unanswered() gives 1.
  if (next_ >= answers_.size()) {
    ++unanswered_;
    box.reject();
    return;
  }
  // next_ moves on before the click, so a box opened by that click takes the following answer.
  const Answer answer = answers_[next_++];
  // Null and empty differ here: a null text keeps the default, an empty one deletes it.
  if (auto* edit = box.findChild<QLineEdit*>(); edit && !answer.typed.isNull())
    TypeOver(edit, answer.typed);
  QAbstractButton* target = nullptr;
  if (box.objectName() == QStringLiteral("Frage") && entries) {
    if (answer.button == Answer::Open) {
      entries->setCurrentRow(answer.typed.toInt());
      QTest::keyClick(entries, Qt::Key_Return);
    } else if (answer.button == Answer::Yes) {
      ClickWidget(box.findChild<QPushButton*>(QStringLiteral("Schreiben")));
    } else {
      QTest::keyClick(entries, Qt::Key_Escape);
    }
    return;
  }
  if (auto* message = qobject_cast<QMessageBox*>(&box)) {
    // The program's boxes carry buttons of their own words, told apart by their roles.
    const QMessageBox::ButtonRole role = answer.button == Answer::Yes  ? QMessageBox::YesRole
                                         : answer.button == Answer::No ? QMessageBox::NoRole
                                                                       : QMessageBox::AcceptRole;
    // Ok and Cancel both look for the accept role. A box without a button of the wanted role
    // leaves target null and counts as unanswered below.
    for (QAbstractButton* button : message->buttons())
      if (message->buttonRole(button) == role) target = button;
  } else if (buttons) {
    target = buttons->button(answer.button == Answer::Cancel ? QDialogButtonBox::Cancel
                                                             : QDialogButtonBox::Ok);
  }
  if (target) {
    ClickWidget(target);
  } else {
    ++unanswered_;
    box.reject();
  }
}

// ---------------------------------------------------------------------------------------------

ProgramRun::ProgramRun(const QString& definitions, const QString& listing) {
  // The listing is copied under the name param.inf, so the fixture itself stays out of the run's
  // directory.
  QFile::copy(FixturePath(listing), dir_.filePath(QStringLiteral("param.inf")));
  paths_.definitionFile = FixturePath(definitions).toStdU16String();
  paths_.workingDirectory = dir_.path().toStdU16String();
  paths_.createMissingDefinitions = false;
  int argc = 1;
  char name[] = "paramkey";
  char* argv[] = {name, nullptr};
  toolkit_ = CreateToolkit(argc, argv, kApplicationTitle);
}

ProgramRun::~ProgramRun() {
  // The app works on a reference to the toolkit, so it has to go first.
  app_.reset();
  toolkit_.reset();
}

void ProgramRun::Start() {
  // Built on the public tables member, which lets a test read an entry after editing it in a
  // window.
  app_ = std::make_unique<WindowsApp>(*toolkit_, tables, paths_);
  app_->Start();
}

int ProgramRun::Run(const std::function<void()>& script) {
  // The script waits for the program's own loop: a box during start-up runs a loop of its
  // own. When Run returns first, the context goes and takes the timer with it.
  QObject context;
  // Declared before it is assigned, so that the lambda can hand itself to the timer again. While a
  // modal box is open it looks again every 10 ms.
  std::function<void()> step;
  step = [&] {
    if (QApplication::activeModalWidget()) {
      QTimer::singleShot(10, &context, step);
      return;
    }
    script();
    toolkit_->EndProgram(-1);  // no effect when the script ended the program
  };
  QTimer::singleShot(0, &context, step);
  // app_ is not set on this path, so App() may be used only after Start().
  return RunWindows(*toolkit_, paths_);
}

bool ProgramRun::OutputExists() const {
  return QFile::exists(dir_.filePath(QStringLiteral("parameter_tmp.pro")));
}

QByteArray ProgramRun::Output() const {
  QFile file(dir_.filePath(QStringLiteral("parameter_tmp.pro")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// ---------------------------------------------------------------------------------------------

QByteArray Fixture(const QString& name) {
  QFile file(FixturePath(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QWidget* Form(const QString& name) {
  // Hidden windows are found too; a test that cares must ask isVisible().
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name) return widget;
  return nullptr;
}

bool ClickMenu(const QString& window, const QString& command) {
  // A null name matches a child of any name, so this finds the menu bar whatever it is called.
  auto* bar = Child<QMenuBar>(window, QString());
  QAction* action = Form(window) ? Form(window)->findChild<QAction*>(command) : nullptr;
  if (!bar || !action) return false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
  return true;
}

void ClickWidget(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
}

void TypeOver(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  // Typing an empty string would send no key at all and leave the selected text in place.
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

int DesignedPart(QWidget* form) {
  const auto* status = form->findChild<QLabel*>(QStringLiteral("status"));
  return form->frameGeometry().height() - (status ? status->height() : 0);
}

}  // namespace paramkey::ui::qttest
