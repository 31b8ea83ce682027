// Before writing and without the mouse, on real Qt widgets (offscreen, 1920 x 1080): the
// question before writing and the row it leads to, the marks' tint and frame by level, the
// status line, the restore menu and its undo, and the names and descriptions a screen
// reader gets.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "qt_test_support.h"
#include "ui/qt/qt_toolkit.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

namespace {

const QString kDat = QStringLiteral("ui_marks.dat");
const QString kInf = QStringLiteral("ui_marks.inf");

bool Active(QWidget* form) {
  return form && QTest::qWaitForWindowActive(form);
}

QWidget* OpenMain() {
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* list = Form(QStringLiteral("FHauptpar"));
  return Active(list) ? list : nullptr;
}

QLineEdit* Tex(int row) {
  return Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(row));
}

QString StatusLine() {
  auto* status = Child<QLabel>(QStringLiteral("FHauptpar"), QStringLiteral("status"));
  return status ? status->text() : QStringLiteral("(none)");
}

// The colour drawn at (x, y) of the widget.
QRgb PixelOf(QWidget* widget, int x, int y) {
  return widget->grab().toImage().pixel(x, y);
}

}  // namespace

class QtDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void EnterOnAnEntryOpensItsRowWithTheValueSelected();
  void ADoubleClickOpensItTooAndEscapeIsZurueck();
  void MarksHaveAFrameBesidesTheTint();
  void ARefusedValueIsNamedByListAndCaption();
  void TheStatusLineAndTheAccessibleTexts();
  void TheRestoreMenuShowsItsValueAndCtrlZUndoesIt();
};

void QtDialogTest::EnterOnAnEntryOpensItsRowWithTheValueSelected() {
  ProgramRun run(kDat, kInf);
  BoxAnswerer boxes({{Answer::Open, QStringLiteral("1")}});
  run.Start();
  QVERIFY(Active(Form(QStringLiteral("FMain"))));
  ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  QCOMPARE(boxes.Seen().size(), size_t{1});
  QCOMPARE(boxes.Seen()[0].entries.size(), 2);
  QCOMPARE(boxes.Seen()[0].defaultButton, QStringLiteral("&Zurück"));
  QWidget* list = Form(QStringLiteral("FHauptpar"));
  QVERIFY(Active(list));
  QVERIFY(!Form(QStringLiteral("FMain"))->isVisible());
  // The second entry is GEPRUEFT, row 3: focused, its value selected for typing over. A
  // YES NO row is an open drop-down, focused as a whole, typed into through its line edit.
  QCOMPARE(QApplication::focusWidget(), Tex(3)->parentWidget());
  QCOMPARE(Tex(3)->selectedText(), QStringLiteral("ja"));
  QVERIFY(!run.OutputExists());
}

void QtDialogTest::ADoubleClickOpensItTooAndEscapeIsZurueck() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(Active(Form(QStringLiteral("FMain"))));
  int opened = -1;
  bool listHasFocus = false;
  ui::qt::SetDialogHook([&](QDialog& box) {
    QTimer::singleShot(0, &box, [&] {
      auto* entries = box.findChild<QListWidget*>(QStringLiteral("Werte"));
      if (!entries) return box.reject();
      listHasFocus = box.focusWidget() == entries;  // the reader starts there
      QListWidgetItem* first = entries->item(0);
      const QPoint at = entries->visualItemRect(first).center();
      QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseDClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      opened = box.isVisible() ? -1 : 0;
      if (box.isVisible()) box.reject();  // a failed test must not hang
    });
  });
  ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  ui::qt::SetDialogHook({});
  QVERIFY(listHasFocus);
  QCOMPARE(opened, 0);
  QVERIFY(Active(Form(QStringLiteral("FHauptpar"))));
  QCOMPARE(QApplication::focusWidget(), Tex(2));  // MASSE
  QCOMPARE(Tex(2)->selectedText(), QStringLiteral("12,5"));

  // Escape is Zurück: nothing written, the main window stays.
  QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
  BoxAnswerer boxes({{Answer::No, {}}});
  ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  QCOMPARE(boxes.Seen().size(), size_t{1});
  QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
  QVERIFY(!run.OutputExists());
}

// Without colour the levels still differ: a dashed frame for a doubt, a solid one for a
// refusal, none for a plain value.
void QtDialogTest::MarksHaveAFrameBesidesTheTint() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(OpenMain());
  TypeOver(Tex(5), QStringLiteral("#rot"));
  const QRgb frame = qRgb(ui::kMarkFrame.red, ui::kMarkFrame.green, ui::kMarkFrame.blue);
  const QRgb refusedTint =
      qRgb(ui::kRefusedTint.red, ui::kRefusedTint.green, ui::kRefusedTint.blue);
  const int middle = Tex(2)->height() / 2;
  QCOMPARE(PixelOf(Tex(5), 1, middle), frame);  // solid all along
  QCOMPARE(PixelOf(Tex(5), 1, 3), frame);
  QCOMPARE(Tex(5)->palette().color(QPalette::Base).rgb(), refusedTint);
  int dashes = 0, gaps = 0;  // down the left edge of the doubt's frame
  for (int y = 2; y < Tex(2)->height() - 2; ++y) (PixelOf(Tex(2), 0, y) == frame ? dashes : gaps)++;
  QVERIFY2(dashes > 0 && gaps > 0, qPrintable(QString("%1 %2").arg(dashes).arg(gaps)));
  QVERIFY(PixelOf(Tex(1), 1, middle) != frame);
}

void QtDialogTest::ARefusedValueIsNamedByListAndCaption() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(OpenMain());
  TypeOver(Tex(5), QStringLiteral("Deckel; rot"));
  QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
  BoxAnswerer boxes({{Answer::No, {}}});
  ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  // One question for all of them: the refusal first, then the marked values; no writing
  // anyway while a value is refused.
  QCOMPARE(boxes.Seen().size(), size_t{1});
  const SeenBox& question = boxes.Seen()[0];
  QCOMPARE(question.buttons, QStringList{"&Zurück"});
  QVERIFY(question.entries.size() >= 2);
  QVERIFY2(question.entries[0].startsWith(QStringLiteral(
               "Hauptparameter · Benennung: „Deckel; rot“ · Der Wert enthält ein Semikolon")),
           qPrintable(question.entries[0]));
  QVERIFY(question.text.startsWith(QStringLiteral("Diesen Wert kann die Mapkey-Datei nicht")));
  QVERIFY(!run.OutputExists());
  QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
}

void QtDialogTest::TheStatusLineAndTheAccessibleTexts() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QWidget* list = OpenMain();
  QVERIFY(list);
  auto* status = Child<QLabel>(QStringLiteral("FHauptpar"), QStringLiteral("status"));
  QVERIFY(status && status->isVisible());
  // Below the rows, across the window.
  QCOMPARE(status->geometry().bottom(), list->height() - 1);
  QCOMPARE(status->width(), list->width());
  QCOMPARE(StatusLine(), QStringLiteral("Name: ANZAHL · Typ: INTEGER · nicht bezeichnet · Aus dem "
                                        "Modell · Vorgabe: 1"));
  QTest::keyClick(Tex(1), Qt::Key_Tab);
  const QString masse = QStringLiteral(
      "Dezimalkomma: Das CAD-System erwartet einen Punkt (12.5 statt 12,5). · Name: MASSE · "
      "Typ: REAL NUMBER · bezeichnet · Aus dem Modell · Vorgabe: 0");
  QCOMPARE(StatusLine(), masse);
  // It wraps: the whole text shows at the designed width, on the lines the window has room for.
  QVERIFY(status->wordWrap());
  QVERIFY(status->fontMetrics().horizontalAdvance(masse) > status->contentsRect().width());
  QVERIFY(status->heightForWidth(status->width()) <= status->height());
  QCOMPARE(Tex(2)->accessibleName(), QStringLiteral("Masse in kg"));
  QCOMPARE(Tex(2)->accessibleDescription(), masse);
  TypeOver(Tex(2), QStringLiteral("12.5"));
  QCOMPARE(StatusLine(), QStringLiteral("Name: MASSE · Typ: REAL NUMBER · bezeichnet · In diesem "
                                        "Lauf eingegeben · Im Modell: 12,5 · Vorgabe: 0"));
  const QStringList captions = {"Anzahl", "Masse in kg", "Geprüft", "Länge", "Benennung"};
  for (int row = 1; row <= 5; ++row) {
    auto* box = Child<QCheckBox>(QStringLiteral("FHauptpar"), QStringLiteral("Chk(%1)").arg(row));
    QVERIFY(box);
    QCOMPARE(box->accessibleName(), "Bezeichnet: " + captions[row - 1]);
  }
  QCOMPARE(list->accessibleName(), QStringLiteral("Hauptparameter"));
}

void QtDialogTest::TheRestoreMenuShowsItsValueAndCtrlZUndoesIt() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(OpenMain());
  TypeOver(Tex(1), QStringLiteral("7"));
  QStringList captions;
  QTimer::singleShot(10, qApp, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions())
        if (!action->objectName().isEmpty()) captions << action->text();
      QAction* preset = menu->findChild<QAction*>(QStringLiteral("AusVorgabe"));
      menu->setActiveAction(preset);
      QTest::keyClick(menu, Qt::Key_Return);
    }
  });
  QTest::keyClick(Tex(1), Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(captions, (QStringList{"&Wert aus dem Modell: 4", "&Vorgabe aus param.dat: 1"}));
  QCOMPARE(Tex(1)->text(), QStringLiteral("1"));
  QVERIFY(!Tex(1)->font().bold());
  QTest::keyClick(Tex(1), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Tex(1)->text(), QStringLiteral("7"));
  QVERIFY(Tex(1)->font().bold());  // the undo is the designer's typing again
}

QTEST_MAIN(QtDialogTest)
#include "qt_dialog_test.moc"
