// What a designer meets every day, on real Qt widgets (offscreen, 1920 x 1080): the keys,
// the menu bar's highlight, the focus, cut texts, the boxes' frames, the sizable frame, and
// the aids (marks, origins, restore, search) down to the written bytes.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "qt_test_support.h"
#include "ui/qt/qt_toolkit.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

namespace {

// The tests count on this pair's contents: five rows, of which row 1 holds 4 with the default 1,
// row 2 holds 12,5 with the default 0, and row 4 holds 10.
const QString kDat = QStringLiteral("ui_marks.dat");
const QString kInf = QStringLiteral("ui_marks.inf");

// Keys go to the active window only.
bool Active(QWidget* form) {
  return form && QTest::qWaitForWindowActive(form);
}

// Leaves control with the test, unlike ProgramRun::Run, which takes the steps as a function and
// returns an exit code. Null when the window does not become active, so callers check the result
// before sending keys.
QWidget* StartMain(ProgramRun& run) {
  run.Start();
  QWidget* main = Form(QStringLiteral("FMain"));
  return Active(main) ? main : nullptr;
}

// Needs FMain on screen, since it goes through that window's button. Null when the list does not
// become active.
QWidget* OpenMain() {
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* list = Form(QStringLiteral("FHauptpar"));
  return Active(list) ? list : nullptr;
}

// Rows count from 1, as in the widgets' object names.
QLineEdit* Tex(int row, const QString& window = QStringLiteral("FHauptpar")) {
  return Child<QLineEdit>(window, QStringLiteral("Tex(%1)").arg(row));
}

// Empty when nothing has the focus, so that a comparison fails with a readable message instead of
// reading through null.
QString Focused() {
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Picks the item `name` of the context menu that is about to open.
void PickFromNextPopup(const QString& name) {
  // Call this before the step that opens the menu: opening may block until the menu closes, and
  // the timer still fires inside the menu's event loop. It sets itself again every 10 ms until a
  // popup is there.
  QTimer::singleShot(10, qApp, [name] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return PickFromNextPopup(name);
    QAction* action = menu->findChild<QAction*>(name);
    if (!action) {
      // Without the item the menu is closed, so the step that opened it can return and the test's
      // own comparison reports the failure.
      menu->close();
      return;
    }
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
}

// Hands the event straight to the widget without moving the real pointer. sendEvent returns after
// the widget has handled it, so the caller can look at the effect at once.
void MoveMouse(QWidget* widget, const QPoint& pos) {
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// An image rather than a pixmap, because images compare pixel by pixel.
QImage Grab(QWidget* widget) {
  return widget->grab().toImage();
}

}  // namespace

// Each private slot is a test that QtTest calls by itself. Each builds its own ProgramRun, so no
// test relies on another's edits or windows. Those that only look at widgets use StartMain and
// then OpenMain; those that need the exit code or the written bytes pass their steps to
// ProgramRun::Run.
class QtDesignerTest : public QObject {
  Q_OBJECT

 private slots:
  void EnterPressesTheFocusedButton();
  void EnterInATextBoxGoesToTheNextRow();
  void KeyboardFocusSelectsTheWholeValue();
  void TheFirstKeyInAFreshListReplacesTheValue();
  void MenuBarShowsTheSelectedCommand();
  void MenuCommandsHaveAccessKeys();
  void FocusIsDrawnFromTheStart();
  void CutTextsShowTheirWholeText();
  void BoxesHaveNoMinimiseOrMaximise();
  void EngravedRulesLightLineIsBase();
  void ATallerListShowsMoreRowsAndTheControlsStay();
  void MarksTooltipsAndBold();
  void ContextMenuAndShiftF10PutTheValueBack();
  void SearchEscapeAndTheQuestionEndInTheWrittenBytes();
};

void QtDesignerTest::EnterPressesTheFocusedButton() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QCOMPARE(Focused(), QStringLiteral("Hauptparameter"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(Form(QStringLiteral("FHauptpar"))->isVisible());
  // The list takes the main window's place: FMain still exists but is hidden.
  QVERIFY(!Form(QStringLiteral("FMain"))->isVisible());
}

void QtDesignerTest::EnterInATextBoxGoesToTheNextRow() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  OpenMain();
  QCOMPARE(Focused(), QStringLiteral("Tex(1)"));
  QTest::keyClick(Tex(1), Qt::Key_Return);
  QCOMPARE(Focused(), QStringLiteral("Tex(2)"));
  Tex(5)->setFocus();
  QTest::keyClick(Tex(5), Qt::Key_Enter);  // the keypad's Enter; the last row keeps it
  QCOMPARE(Focused(), QStringLiteral("Tex(5)"));
}

// A row reached by keyboard (Tab, Enter, Shift+Tab round from the first row) has its whole
// value selected, so typing replaces it; a click places the cursor as Qt does.
void QtDesignerTest::KeyboardFocusSelectsTheWholeValue() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  OpenMain();
  QCOMPARE(Focused(), QStringLiteral("Tex(1)"));
  QTest::keyClick(Tex(1), Qt::Key_Tab);
  QCOMPARE(Focused(), QStringLiteral("Tex(2)"));
  QTest::keyClicks(Tex(2), QStringLiteral("7"));
  QCOMPARE(Tex(2)->text(), QStringLiteral("7"));  // not "12,57"
  QTest::keyClick(Tex(2), Qt::Key_Return);
  QCOMPARE(Focused(), QStringLiteral("Tex(3)"));
  QTest::keyClicks(Tex(3), QStringLiteral("YES"));
  QCOMPARE(Tex(3)->text(), QStringLiteral("YES"));
  // Only brings the focus back to row 1; Shift+Tab from there wraps round to the last row, 5.
  Tex(1)->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(Tex(1), Qt::Key_Backtab);
  QCOMPARE(Focused(), QStringLiteral("Tex(5)"));
  QTest::keyClicks(Tex(5), QStringLiteral("Welle"));
  QCOMPARE(Tex(5)->text(), QStringLiteral("Welle"));
  // Three pixels from the left edge is in front of the first digit, so the cursor lands at
  // position 0.
  QTest::mouseClick(Tex(4), Qt::LeftButton, {}, QPoint(3, Tex(4)->height() / 2));
  QCOMPARE(Focused(), QStringLiteral("Tex(4)"));
  QVERIFY(!Tex(4)->hasSelectedText());
  QTest::keyClicks(Tex(4), QStringLiteral("1"));
  QCOMPARE(Tex(4)->text(), QStringLiteral("110"));  // the cursor stood before "10"
}

// A selected command is drawn unlike the others: after Alt, and while the mouse is on it.
// A list's first focus is the keyboard's way in as well: the whole value selected, its start
// in view, so that the first key replaces it and the written value is what was typed.
void QtDesignerTest::TheFirstKeyInAFreshListReplacesTheValue() {
  QTemporaryDir dir;
  const QString dat = dir.filePath(QStringLiteral("lager.dat"));
  const QString inf = dir.filePath(QStringLiteral("param.inf"));
  // The texts are bytes of the code page, not UTF-8: FC is "ü" and D8 is "Ø". The value is long on
  // purpose, so that it matters which end of it the box shows.
  for (const auto& [path, bytes] :
       {std::pair{dat, QByteArray("Kopf\r\nBENENNUNG|Benennung|STRING||\r\n"
                                  "WERKSTOFF|Werkstoff|STRING|S235|\r\n")},
        std::pair{inf, QByteArray("Parameterliste Modell LAGER.PRT\r\n"
                                  "--------------------------------------------------\r\n"
                                  "Name             Typ              Wert\r\n"
                                  "--------------------------------------------------\r\n"
                                  "BENENNUNG        STRING           \"Lagerdeckel f\xFCr Welle "
                                  "\xD8 40 mit Nut und Passfeder\"\r\n")}}) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  ProgramRun run(dat, inf);
  bool selected = false, startInView = false;
  QString typed;
  // The steps only record what they see and the checks follow after Run: QVERIFY and QCOMPARE
  // return from the function they stand in, which here would be the lambda and not the test. If
  // the list does not open, the flags stay false and the checks below fail.
  const int code = run.Run([&] {
    if (!OpenMain()) return;
    QLineEdit* first = Tex(1);
    selected = first == QApplication::focusWidget() && first->selectedText() == first->text();
    // Selecting a whole text usually leaves the cursor at its end and scrolls a long value to its
    // tail; position 0 keeps the beginning visible.
    startInView = first->cursorPosition() == 0;
    QTest::keyClicks(first, QStringLiteral("Neu"));
    typed = first->text();
    // Escape leads back to FMain, whose Setzen button then writes the macro.
    QTest::keyClick(first, Qt::Key_Escape);
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(selected);
  QVERIFY(startInView);
  QCOMPARE(typed, QStringLiteral("Neu"));
  QVERIFY2(run.Output().contains("#BENENNUNG;Neu;"), run.Output().constData());
}

void QtDesignerTest::MenuBarShowsTheSelectedCommand() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QWidget* form = OpenMain();
  auto* bar = form->findChild<QMenuBar*>();
  QAction* back = form->findChild<QAction*>(QStringLiteral("M_zurück"));
  QAction* search = form->findChild<QAction*>(QStringLiteral("M_Suchen"));
  const QRect backRect = bar->actionGeometry(back);
  // The reference picture is taken before any command is selected; the later ones cut out the same
  // rectangle, so only the highlight can make them differ.
  const QImage plain = Grab(bar).copy(backRect);
  MoveMouse(bar, backRect.center());
  QTRY_COMPARE(bar->activeAction(), back);
  QVERIFY(Grab(bar).copy(backRect) != plain);
  MoveMouse(bar, bar->actionGeometry(search).center());
  QCOMPARE(bar->activeAction(), search);
  // Moving on to the next command must take the highlight off the first completely, down to the
  // pixel.
  QCOMPARE(Grab(bar).copy(backRect), plain);
  MoveMouse(bar, QPoint(bar->width() - 2, 2));  // off the commands
  QCOMPARE(Grab(bar).copy(backRect), plain);

  // The keyboard's selection (Alt, then the arrows) is the bar's active command too.
  bar->setActiveAction(back);
  QVERIFY(Grab(bar).copy(backRect) != plain);
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction(), search);
  QVERIFY(Grab(bar).copy(bar->actionGeometry(search)) != Grab(bar).copy(backRect));
}

void QtDesignerTest::MenuCommandsHaveAccessKeys() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QWidget* form = OpenMain();
  // The ampersand makes Z the access key, which Alt+Z below relies on.
  QCOMPARE(form->findChild<QAction*>(QStringLiteral("M_zurück"))->text(),
           QStringLiteral("&Zurück (Esc)"));
  QTest::keyClick(form, Qt::Key_Z, Qt::AltModifier);
  QVERIFY(!form->isVisible());
  QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
}

// The style draws a focus frame only in a window that has seen a keyboard focus change.
void QtDesignerTest::FocusIsDrawnFromTheStart() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QWidget* main = Form(QStringLiteral("FMain"));
  QVERIFY(main->testAttribute(Qt::WA_KeyboardFocusChange));
  auto* button = Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter"));
  QVERIFY(button->hasFocus());
  QWidget* list = OpenMain();
  QVERIFY(list->testAttribute(Qt::WA_KeyboardFocusChange));
  // Coming back from the list must set the attribute again, so it is cleared here first; otherwise
  // the check after the return would pass on the value left from the start.
  main->setAttribute(Qt::WA_KeyboardFocusChange, false);  // as a mouse click leaves it
  QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
  QVERIFY(Active(main));
  QVERIFY(main->testAttribute(Qt::WA_KeyboardFocusChange));
  QVERIFY(button->hasFocus());
}

void QtDesignerTest::CutTextsShowTheirWholeText() {
  QTemporaryDir dir;
  const QString caption = QStringLiteral("Oberflächenbehandlung nach DIN EN ISO 1302");
  const QString value = QStringLiteral("Lagerdeckel für Welle Ø 40 mit Passfeder nach DIN 6885");
  QFile dat(dir.filePath("long.dat")), inf(dir.filePath("long.inf"));
  QVERIFY(dat.open(QIODevice::WriteOnly) && inf.open(QIODevice::WriteOnly));
  // toLatin1 suffices for the code page here, as "ä", "ü" and "Ø" have the same bytes in Latin-1
  // and Windows-1252.
  dat.write("Kopf\r\nKURZ|Kurz|STRING||\r\nLANG|" + caption.toLatin1() + "|STRING||\r\n");
  inf.write("Liste\r\n---\r\nName Typ Wert\r\nKURZ STRING kurz\r\nLANG STRING \"" +
            value.toLatin1() + "\"\r\n");
  // Closing writes out what QFile still buffers; the program opens the files by name and would
  // otherwise find them incomplete.
  dat.close();
  inf.close();
  ProgramRun run(dat.fileName(), inf.fileName());
  QVERIFY(StartMain(run));
  OpenMain();
  auto* shortLabel = Child<QLabel>(QStringLiteral("FHauptpar"), QStringLiteral("Lab(1)"));
  auto* longLabel = Child<QLabel>(QStringLiteral("FHauptpar"), QStringLiteral("Lab(2)"));
  QCOMPARE(shortLabel->text(), QStringLiteral("Kurz"));
  QCOMPARE(shortLabel->toolTip(), QString());
  // U+2026 is the ellipsis that ends a cut caption. With that one character taken off, the rest
  // must be the caption's own beginning.
  QVERIFY2(longLabel->text().endsWith(QChar(0x2026)), qPrintable(longLabel->text()));
  QVERIFY(caption.startsWith(longLabel->text().chopped(1)));
  QCOMPARE(longLabel->toolTip(), caption);
  QCOMPARE(longLabel->width(), 193);  // the designed width stays
  // A value that fits is not repeated in its tooltip.
  QVERIFY(!Tex(1)->toolTip().startsWith(QStringLiteral("kurz")));
  QCOMPARE(Tex(2)->text(), value);  // the value itself is never cut
  // The whole value comes first, then an empty line, then where the value comes from.
  QVERIFY2(Tex(2)->toolTip().startsWith(value + QStringLiteral("\n\nAus dem Modell")),
           qPrintable(Tex(2)->toolTip()));
  // setText emits textChanged but not textEdited, so the tooltip has to follow every change of the
  // text, not just keystrokes.
  Tex(1)->setText(value);  // typing a long value gives it the whole-text tooltip too
  QVERIFY(Tex(1)->toolTip().startsWith(value + QStringLiteral("\n\n")));
}

void QtDesignerTest::BoxesHaveNoMinimiseOrMaximise() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  std::vector<Qt::WindowFlags> flags;
  // The hook sees each box before it is answered. The zero timer rejects the box once its event
  // loop runs, so the blocking calls below return; tied to the box, the timer goes when the box
  // does.
  ui::qt::SetDialogHook([&flags](QDialog& box) {
    flags.push_back(box.windowFlags());
    QTimer::singleShot(0, &box, [&box] { box.reject(); });
  });
  run.Backend().MessageBox(u"Frage", ui::MessageButtons::YesNo);
  run.Backend().InputBox(u"Eingabe", u"Titel", u"");
  // The hook refers to the local `flags`, so it must be taken out before the test ends.
  ui::qt::SetDialogHook({});
  // Shows that both boxes passed through the hook; with an empty list the loop below would check
  // nothing.
  QCOMPARE(flags.size(), size_t{2});
  for (Qt::WindowFlags f : flags) {
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(f & Qt::WindowCloseButtonHint);
  }
}

void QtDesignerTest::EngravedRulesLightLineIsBase() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QWidget* list = OpenMain();
  QCOMPARE(list->findChild<QWidget*>(QStringLiteral("Line1"))->backgroundRole(),
           QPalette::WindowText);
  QWidget* light = list->findChild<QWidget*>(QStringLiteral("Line2"));
  QCOMPARE(light->backgroundRole(), QPalette::Base);
  // Reads a drawn pixel as well, since a background role alone does not prove that the line is
  // filled with it.
  QCOMPARE(Grab(light).pixelColor(5, 0), light->palette().color(QPalette::Base));
}

void QtDesignerTest::ATallerListShowsMoreRowsAndTheControlsStay() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  QWidget* list = OpenMain();
  auto* scroll = list->findChild<QScrollArea*>();
  QVERIFY(list->maximumHeight() > list->height());  // not a fixed size
  const QRect row2 = Tex(2)->geometry();
  const int shown = scroll->viewport()->height();
  list->resize(list->width(), list->height() + 100);  // wider: the value column widens
  // The layout may follow the resize later, hence the waiting comparison. All 100 pixels must go
  // to the rows' viewport and none to the controls around it.
  QTRY_COMPARE(scroll->viewport()->height(), shown + 100);
  QCOMPARE(Tex(2)->geometry(), row2);
}

void QtDesignerTest::MarksTooltipsAndBold() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  OpenMain();
  QLineEdit* masse = Tex(2);
  // Row 1 carries no mark and so gives the untinted background for comparison.
  const QColor plain = Tex(1)->palette().color(QPalette::Base);
  const QColor tint = masse->palette().color(QPalette::Base);
  QVERIFY(tint != plain);
  // The tint must be darker by more than 25 of the 255 grey steps, not merely another hue.
  QVERIFY(qGray(plain.rgb()) - qGray(tint.rgb()) > 25);  // reads in grey scale too
  QVERIFY(masse->toolTip().startsWith(QStringLiteral("Dezimalkomma")));
  QVERIFY(!masse->font().bold());
  // With the point the value is no longer marked, so the tint goes; bold stands for something
  // else, a value typed in this run, and appears now.
  TypeOver(masse, QStringLiteral("12.5"));
  QCOMPARE(masse->palette().color(QPalette::Base), plain);
  QVERIFY(masse->font().bold());
  // The mark's reason is gone from the tooltip, which now names the origin and both values the row
  // can be put back to.
  QCOMPARE(masse->toolTip(),
           QStringLiteral("In diesem Lauf eingegeben\nIm Modell: 12,5 · Vorgabe: 0"));
}

void QtDesignerTest::ContextMenuAndShiftF10PutTheValueBack() {
  ProgramRun run(kDat, kInf);
  QVERIFY(StartMain(run));
  OpenMain();
  TypeOver(Tex(1), QStringLiteral("7"));
  // The choice is set up before the key that opens the menu.
  PickFromNextPopup(QStringLiteral("AusVorgabe"));
  QTest::keyClick(Tex(1), Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(Tex(1)->text(), QStringLiteral("1"));
  // The default 1 differs from the model's 4, yet it is not bold: it was put back, not typed.
  QVERIFY(!Tex(1)->font().bold());
  PickFromNextPopup(QStringLiteral("AusModell"));
  // The second way in is the mouse: the same menu has to open for a context menu event with a
  // position.
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                          Tex(1)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Tex(1), &click);
  QCOMPARE(Tex(1)->text(), QStringLiteral("4"));
}

void QtDesignerTest::SearchEscapeAndTheQuestionEndInTheWrittenBytes() {
  ProgramRun run(kDat, kInf);
  // Suchen: "nge" (only LAENGE, "Länge"); then the question before writing, answered Yes.
  BoxAnswerer boxes({{Answer::Ok, QStringLiteral("nge")}, {Answer::Yes, {}}});
  QString focusAfterSearch, focusAfterF3, typed;
  const int code = run.Run([&] {
    QWidget* list = OpenMain();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    // Asks the list for its own focus widget, which holds even if the window is not the active one
    // at that moment.
    focusAfterSearch = list->focusWidget()->objectName();
    TypeOver(Tex(4), QStringLiteral("12,75"));
    typed = Tex(4)->text();
    QTest::keyClick(Tex(4), Qt::Key_F3);  // the focused row itself is found last
    focusAfterF3 = list->focusWidget()->objectName();
    QTest::keyClick(Tex(4), Qt::Key_Escape);
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(focusAfterSearch, QStringLiteral("Tex(4)"));
  QCOMPARE(focusAfterF3, QStringLiteral("Tex(4)"));
  QCOMPARE(typed, QStringLiteral("12,75"));
  QCOMPARE(code, 0);
  // The count comes first because the boxes are read by index below; it also shows that no further
  // box appeared.
  QCOMPARE(boxes.Seen().size(), size_t{2});
  QCOMPARE(boxes.Seen()[0].title, QStringLiteral("Suchen"));
  // Every marked value, by list and caption, with its reason; Zurück is the default.
  QCOMPARE(
      boxes.Seen()[1].entries,
      (QStringList{QStringLiteral("Hauptparameter · Masse in kg: „12,5“ · Dezimalkomma: Das "
                                  "CAD-System erwartet einen Punkt (12.5 statt 12,5)."),
                   QStringLiteral("Hauptparameter · Geprüft: „ja“ · Erwartet wird YES oder NO."),
                   QStringLiteral("Hauptparameter · Länge: „12,75“ · Dezimalkomma: Das "
                                  "CAD-System erwartet einen Punkt (12.5 statt 12,5).")}));
  QCOMPARE(boxes.Seen()[1].buttons, (QStringList{"&Trotzdem schreiben", "&Zurück"}));
  // Enter on the question therefore goes back instead of writing.
  QCOMPARE(boxes.Seen()[1].defaultButton, QStringLiteral("&Zurück"));
  // Yes stands for "Trotzdem schreiben", so the marked values are written as they are, and the
  // whole output is compared byte for byte.
  QCOMPARE(run.Output(), Fixture(QStringLiteral("ui_marks_typed.pro")));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below;
// without it the slots' meta-object would be undefined at link time.
QTEST_MAIN(QtDesignerTest)
#include "qt_designer_test.moc"
