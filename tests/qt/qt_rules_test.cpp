// The site's rules on real Qt widgets (offscreen, 1920 x 1080): a closed drop-down picked by
// the platform's keys, an open one typed into, the marks and help following, down to the
// written bytes.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "qt_test_support.h"
#include "test_support.h"
#include "ui/toolkit/row_view.h"
#include "ui/toolkit/toolkit.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

namespace {

const QString kDat = QStringLiteral("rules/ui_rules.dat");
const QString kInf = QStringLiteral("rules/ui_rules.inf");
const QString kAllowed = QStringLiteral("Erlaubt: S235JR, S355J2, 1.4301 … (4 Werte)");
const QString kHelp = QStringLiteral("Kurzname nach DIN EN 10027-1, zum Beispiel S235JR");

QWidget* OpenMain() {
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* list = Form(QStringLiteral("FHauptpar"));
  return list && QTest::qWaitForWindowActive(list) ? list : nullptr;
}

QComboBox* Row(int row) {
  return Child<QComboBox>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(row));
}

bool Tinted(const QComboBox* combo) {
  return combo->palette().color(QPalette::Button) ==
         QColor(ui::kMarkTint.red, ui::kMarkTint.green, ui::kMarkTint.blue);
}

QString Focused() {
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// 3,000 main rows, each with a rule: every third a closed list, every third but one an open
// one, the rest a pattern.
QString WriteLongList(const QTemporaryDir& dir) {
  QByteArray bytes = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  QByteArray rules = "[Regeln]\r\n";
  for (int i = 1; i <= 3000; ++i) {
    const QByteArray n = QByteArray::number(i);
    bytes += "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|\r\n";
    rules += "P" + n +
             (i % 3 == 0   ? "|Liste|Wert " + n + "|anders\r\n"
              : i % 3 == 1 ? "|Vorschlag|Wert " + n + "|anders\r\n"
                           : QByteArray("|Muster|Wert *\r\n"));
  }
  const QString path = dir.filePath(QStringLiteral("rows.dat"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes + "\r\n\r\n" + rules);
  return path;
}

// The widgets of the rows' values: none but the focus (which keeps its widget under the
// typing) stands outside the part of the list on the screen and the realising margin.
// Returns the first that does, or an empty text; counts them.
QString OutsideTheView(QWidget* form, int& combos) {
  auto* scroll = form->findChild<QScrollArea*>();
  const int margin = static_cast<int>(std::ceil(ui::kRealiseMargin / 15.0f)) + 1;
  const QRect allowed = scroll->viewport()->rect().adjusted(0, -margin, 0, margin);
  combos = 0;
  for (QComboBox* combo : scroll->widget()->findChildren<QComboBox*>()) {
    if (combo->objectName().isEmpty() || combo->hasFocus()) continue;  // a spare one, the focus
    ++combos;
    const QRect at(combo->mapTo(scroll->viewport(), QPoint(0, 0)), combo->size());
    if (!allowed.intersects(at)) return combo->objectName();
  }
  return {};
}

// Picks the item `name` of the context menu that is about to open; says whether it was there
// and enabled.
void PickFromNextPopup(const QString& name, bool* enabled) {
  QTimer::singleShot(10, qApp, [name, enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return PickFromNextPopup(name, enabled);
    QAction* action = menu->findChild<QAction*>(name);
    *enabled = action && action->isEnabled();
    if (!*enabled) {
      menu->close();
      return;
    }
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
}

}  // namespace

class QtRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void ClosedListTakesThePlatformsKeys();
  void PickedAndTypedValuesAreWrittenAsChosen();
  void ALongListHasDropDownsOnlyNearTheView();
  void DropDownsFollowTheirConditionsAndLockedRowsTakeNoTyping();
  void CtrlZTakesBackEveryChangeOfADropDown();
  void AScreenReaderReadsADropDownByItsCaptionAndItsValue();
  void ANumberIsDrawnByF8AfterTheQuestion();
  void ADroppedListKeepsThePlainLook();
};

// Named by its caption like a text box (not by its value), the value its value, described by
// the status line's text, labelled by the caption's label; a pick changes the value only.
void QtRulesTest::AScreenReaderReadsADropDownByItsCaptionAndItsValue() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(OpenMain());
  QComboBox* closed = Row(1);
  QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(closed);
  QVERIFY(combo);
  QCOMPARE(combo->role(), QAccessible::ComboBox);
  QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("Werkstoff"));
  QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("St37"));
  QVERIFY(combo->text(QAccessible::Description).startsWith(kAllowed));
  const auto labels = combo->relations(QAccessible::Label);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Werkstoff"));
  QTest::keyClick(closed, Qt::Key_Down);
  QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("S235JR"));
  QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("Werkstoff"));
}

// The list a drop-down drops keeps the plain look: neither the row's mark nor the bold of a
// typed value reaches the choices.
void QtRulesTest::ADroppedListKeepsThePlainLook() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(OpenMain());
  QComboBox* closed = Row(1);
  QVERIFY(Tinted(closed));  // St37, which the list lacks
  const QPalette plain = QApplication::palette(closed->view());
  QCOMPARE(closed->view()->palette().color(QPalette::Base), plain.color(QPalette::Base));
  QTest::keyClick(closed, Qt::Key_Down);  // S235JR, the default
  QTest::keyClick(closed, Qt::Key_Down);
  QVERIFY(closed->font().bold());  // S355J2, picked in this run
  QVERIFY(!closed->view()->font().bold());
  closed->showPopup();
  QTRY_VERIFY(closed->view()->isVisible());
  QVERIFY(!closed->view()->font().bold());
  QCOMPARE(closed->view()->palette().color(QPalette::Base), plain.color(QPalette::Base));
  closed->hidePopup();
}

// A pick, a put back and typing: Ctrl+Z and the context menu's Rückgängig take each back on
// a closed and an open list alike, and what is written is what stands after them.
void QtRulesTest::CtrlZTakesBackEveryChangeOfADropDown() {
  ProgramRun run(kDat, kInf);
  BoxAnswerer boxes;
  QStringList seen;
  bool undoOffered = false, restored = false;
  const int code = run.Run([&] {
    OpenMain();
    QComboBox* closed = Row(1);
    const auto undo = [&](QComboBox* combo) {
      QTest::keyClick(combo, Qt::Key_Z, Qt::ControlModifier);
      seen << combo->currentText();
    };
    for (int i = 0; i < 3; ++i) QTest::keyClick(closed, Qt::Key_Down);  // … 1.4301
    undo(closed);
    bool enabled = false;
    PickFromNextPopup(QStringLiteral("AusModell"), &enabled);
    QTest::keyClick(closed, Qt::Key_F10, Qt::ShiftModifier);
    restored = enabled && closed->currentText() == QStringLiteral("St37") && Tinted(closed);
    undo(closed);
    PickFromNextPopup(QStringLiteral("Rueckgaengig"), &undoOffered);
    QTest::keyClick(closed, Qt::Key_F10, Qt::ShiftModifier);
    seen << closed->currentText();
    QComboBox* open = Row(2);
    open->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(open->lineEdit(), QStringLiteral("matt"));
    QTest::keyClick(open, Qt::Key_Down);  // picks the first entry after "roh"
    seen << open->currentText();
    undo(open);
    undo(open);
    QTest::keyClick(open, Qt::Key_Escape);
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(restored);
  QVERIFY(undoOffered);
  QCOMPARE(seen, (QStringList{"S355J2", "S355J2", "S235JR", "verzinkt", "matt", "roh"}));
  QCOMPARE(boxes.Seen().size(), size_t{0});
  const QByteArray written = run.Output();
  QVERIFY2(written.contains("#WERKSTOFF;S235JR;"), written.constData());
  QVERIFY(!written.contains("matt") && !written.contains("verzinkt"));
}

void QtRulesTest::ClosedListTakesThePlatformsKeys() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QVERIFY(QTest::qWaitForWindowActive(Form(QStringLiteral("FMain"))));
  QVERIFY(OpenMain());
  QComboBox* closed = Row(1);
  QVERIFY(closed && !closed->isEditable());
  QVERIFY(!Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(1)")));
  // The model's value that the list lacks: shown, first, marked, the rule and help said.
  QCOMPARE(closed->count(), 5);
  QCOMPARE(closed->itemText(0), QStringLiteral("St37"));
  QCOMPARE(closed->currentText(), QStringLiteral("St37"));
  QVERIFY(Tinted(closed));
  QVERIFY(closed->toolTip().startsWith(kAllowed + "\n" + kHelp + "\n"));
  // In place of the text box: Tex(3) still is one, at the same left edge and width.
  auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(3)"));
  QVERIFY(edit);
  QCOMPARE(closed->geometry().left(), edit->geometry().left());
  QCOMPARE(closed->geometry().width(), edit->geometry().width());
  QCOMPARE(closed->geometry().height(), edit->geometry().height());

  QCOMPARE(Focused(), QStringLiteral("Tex(1)"));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* value;
  } keys[] = {
      {Qt::Key_Down, Qt::NoModifier, "S235JR"},
      {Qt::Key_1, Qt::NoModifier, "1.4301"},  // the next value that starts with it
      {Qt::Key_E, Qt::NoModifier, "EN-GJL-250"},
      {Qt::Key_Up, Qt::NoModifier, "1.4301"},
  };
  for (const auto& k : keys) {
    // Apart, as typed keys within the platform's interval search together.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(closed, k.key, k.modifiers);
    QCOMPARE(closed->currentText(), QString::fromUtf8(k.value));
    QVERIFY(!Tinted(closed));  // the mark follows the pick
    QVERIFY(closed->toolTip().startsWith(kHelp + "\n"));
  }
  // A letter steps on from the value shown to the next that starts with it, round past the
  // end, as the platform's lists do.
  for (const char* value : {"St37", "S235JR", "S355J2", "St37"}) {
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(closed, Qt::Key_S);
    QCOMPARE(closed->currentText(), QString::fromUtf8(value));
  }
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F4, Qt::KeyboardModifiers()},
        std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
    QTest::keyClick(closed, key, modifiers);
    QTRY_VERIFY(closed->view()->isVisible());
    closed->hidePopup();
    QTRY_VERIFY(!closed->view()->isVisible());
  }
  // Enter moves on as in any row; Tab reaches the open list with its value selected.
  QTest::keyClick(closed, Qt::Key_Return);
  QCOMPARE(Focused(), QStringLiteral("Tex(2)"));
  QComboBox* open = Row(2);
  QVERIFY(open && open->isEditable());
  QCOMPARE(open->lineEdit()->selectedText(), QStringLiteral("roh"));
  QTest::keyClick(open, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(Focused(), QStringLiteral("Tex(2)"));
  QCOMPARE(open->lineEdit()->selectedText(), QStringLiteral("roh"));
  // Typed over and Enter: the row takes the text, the list stays the site's, the focus moves.
  QTest::keyClicks(open, QStringLiteral("matt"));
  QTest::keyClick(open, Qt::Key_Return);
  QCOMPARE(Focused(), QStringLiteral("Tex(3)"));
  QCOMPARE(open->currentText(), QStringLiteral("matt"));
  QCOMPARE(open->count(), 3);
}

void QtRulesTest::PickedAndTypedValuesAreWrittenAsChosen() {
  ProgramRun run(kDat, kInf);
  BoxAnswerer boxes;
  bool markedWhileTyped = false, clearedByPick = false;
  const int code = run.Run([&] {
    OpenMain();
    QTest::keyClick(Row(1), Qt::Key_S);  // St37, then S235JR: typing picks on from the current
    QTest::keyClick(Row(1), Qt::Key_Down);
    Row(2)->lineEdit()->selectAll();
    QTest::keyClicks(Row(2)->lineEdit(), QStringLiteral("verzinkt, ge"));
    QTest::sendKeyEvent(QTest::Click, Row(2)->lineEdit(), Qt::Key_unknown, QStringLiteral("ö"),
                        Qt::NoModifier);
    QTest::keyClicks(Row(2)->lineEdit(), QStringLiteral("lt"));
    QComboBox* yesNo = Row(6);
    yesNo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(yesNo->lineEdit(), QStringLiteral("ja"));
    markedWhileTyped = Tinted(yesNo);
    yesNo->lineEdit()->selectAll();
    QTest::keyClicks(yesNo->lineEdit(), QStringLiteral("Y"));
    QTest::keyClick(yesNo, Qt::Key_Down);  // picks from the list: YES, NO
    QTest::keyClick(yesNo, Qt::Key_Up);
    clearedByPick = !Tinted(yesNo) && yesNo->currentText() == QStringLiteral("YES");
    QTest::keyClick(yesNo, Qt::Key_Escape);
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(markedWhileTyped);
  QVERIFY(clearedByPick);
  QCOMPARE(boxes.Seen().size(), size_t{0});  // every value keeps its rules: nothing asked
  QCOMPARE(run.Output(), Fixture(QStringLiteral("rules/rules_chosen.pro")));
}

void QtRulesTest::ALongListHasDropDownsOnlyNearTheView() {
  QTemporaryDir dir;
  ProgramRun run(WriteLongList(dir), QStringLiteral("qt_no_special.inf"));
  run.Start();
  QVERIFY(OpenMain());
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  auto* bar = form->findChild<QScrollArea*>()->verticalScrollBar();
  for (const int at : {0, bar->maximum() / 2, bar->maximum()}) {
    bar->setValue(at);
    QApplication::processEvents();
    int combos = 0;
    QCOMPARE(OutsideTheView(form, combos), QString());
    QVERIFY2(combos > 0 && combos < 100, qPrintable(QString::number(combos)));
  }
  // The last rows have their drop-downs, of their kinds.
  auto* last = Child<QComboBox>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(3000)"));
  auto* before = Child<QComboBox>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(2998)"));
  QVERIFY(last && before);
  QVERIFY(!last->isEditable());
  QVERIFY(before->isEditable());
  QCOMPARE(last->currentText(), QStringLiteral("Wert 3000"));
}

// A Nummer row: F8 asks first (Nein the default), then draws from the counter beside
// param.dat; Ctrl+Z takes the number back out of the value (the counter keeps it drawn).
void QtRulesTest::ANumberIsDrawnByF8AfterTheQuestion() {
  QTemporaryDir site;
  QFile::copy(QString::fromStdString(paramkey::test::Fixture("site_values/param.dat").string()),
              site.filePath(QStringLiteral("param.dat")));
  QFile counter(site.filePath(QStringLiteral("nummern.txt")));
  QVERIFY(counter.open(QIODevice::WriteOnly));
  counter.write("42\n");
  counter.close();
  ProgramRun run(site.filePath(QStringLiteral("param.dat")),
                 QStringLiteral("site_values/param.inf"));
  BoxAnswerer boxes({{Answer::No, {}}, {Answer::Yes, {}}});
  run.Start();
  QVERIFY(OpenMain());
  auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(6)"));
  QVERIFY(edit);
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key_F8);
  QCOMPARE(edit->text(), QStringLiteral("4711-00007"));
  QCOMPARE(boxes.Seen().size(), size_t{1});
  // The offscreen platform gives the focus back only once the window is active again.
  Form(QStringLiteral("FHauptpar"))->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form(QStringLiteral("FHauptpar"))));
  edit->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(edit, Qt::Key_F8);
  QCOMPARE(boxes.Seen().size(), size_t{2});
  QCOMPARE(edit->text(), QStringLiteral("4711-00043"));
  QCOMPARE(boxes.Seen().size(), size_t{2});
  QCOMPARE(boxes.Seen()[0].text,
           QStringLiteral("Die Zeichnungsnummer hat schon einen Wert: „4711-00007“. Eine neue "
                          "Nummer ziehen?"));
  QCOMPARE(boxes.Seen()[0].defaultButton, QStringLiteral("&Nein"));
  QVERIFY(counter.open(QIODevice::ReadOnly));
  QCOMPARE(counter.readAll(), QByteArray("43\n"));
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(edit->text(), QStringLiteral("4711-00007"));
}

// ui_conditions.dat: OBERFLAECHE (row 2) offers other finishes for 1.4301; ZEICHNUNGSNUMMER
// (row 6) is locked while FREIGABE (row 5) is YES; KONTROLLE (row 9), a YES NO parameter, is
// locked always.
void QtRulesTest::DropDownsFollowTheirConditionsAndLockedRowsTakeNoTyping() {
  ProgramRun run(QStringLiteral("rules/ui_conditions.dat"),
                 QStringLiteral("rules/ui_conditions.inf"));
  BoxAnswerer boxes{{Answer::Yes, {}}};  // the question before writing: write as they stand
  QStringList failed;
  const auto check = [&failed](bool ok, const char* what) {
    if (!ok) failed << QString::fromUtf8(what);
  };
  const int code = run.Run([&] {
    OpenMain();
    QComboBox* werkstoff = Row(1);
    QComboBox* finish = Row(2);
    check(finish->count() == 4 && !Tinted(finish), "four finishes, unmarked");
    werkstoff->setFocus(Qt::TabFocusReason);
    QTest::keyClick(werkstoff, Qt::Key_1);  // picks 1.4301
    check(werkstoff->currentText() == QStringLiteral("1.4301"), "1.4301 picked");
    // Before the row is left: the other finishes, the model's value kept first and marked.
    check(finish->count() == 4 && finish->itemText(0) == QStringLiteral("verzinkt") &&
              finish->itemText(1) == QStringLiteral("blank") &&
              finish->currentText() == QStringLiteral("verzinkt") && Tinted(finish),
          "finishes of 1.4301");
    check(finish->toolTip().startsWith(QStringLiteral("Erlaubt: blank, gebeizt, geschliffen\n")),
          "the rule in the tooltip");

    auto* number = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(6)"));
    check(number && number->isReadOnly(), "the number read-only");
    check(
        number->toolTip().startsWith(QStringLiteral("Gesperrt (param.dat): FREIGABE ist „YES“\n")),
        "the lock in the tooltip");
    check(number->palette().color(QPalette::Text) ==
              number->palette().color(QPalette::Disabled, QPalette::Text),
          "greyed text");
    number->setFocus(Qt::TabFocusReason);
    check(Focused() == QStringLiteral("Tex(6)"), "a locked row takes the focus");
    check(number->selectedText() == number->text(), "its value selected, to be copied");
    QTest::keyClicks(number, QStringLiteral("99"));
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    check(number->text() == QStringLiteral("4711-0815-2"), "typing and pasting change nothing");
    auto* control = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(9)"));
    check(control && control->isReadOnly(), "a locked YES NO row is a read-only box");
    check(!Child<QComboBox>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(9)")),
          "and no drop-down");

    // FREIGABE to NO: the number may be typed; back to YES, the typed value stays locked.
    QComboBox* release = Row(5);
    TypeOver(release->lineEdit(), QStringLiteral("NO"));
    number = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(6)"));
    check(number && !number->isReadOnly(), "unlocked");
    TypeOver(number, QStringLiteral("4711-0815-03"));
    TypeOver(release->lineEdit(), QStringLiteral("YES"));
    check(number->isReadOnly() && number->text() == QStringLiteral("4711-0815-03"),
          "locked again with the typed value");
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
  QCOMPARE(code, 0);
  QCOMPARE(boxes.Seen().size(), size_t{1});  // OBERFLAECHE breaks the rule that holds now
  QCOMPARE(boxes.Seen()[0].entries.size(), 1);
  QCOMPARE(run.Output(), Fixture(QStringLiteral("rules/conditions_written.pro")));
}

QTEST_MAIN(QtRulesTest)
#include "qt_rules_test.moc"
