// A list of 5,000 rows on real Qt widgets: only the rows on the screen have widgets, yet Tab
// walks every row, each typed value reaches parameter_tmp.pro, and the window keeps the
// height rule of short lists up to the screen's height.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "qt_test_support.h"
#include "ui/toolkit/row_view.h"

using namespace paramkey::ui::qttest;

namespace {

constexpr int kRows = 5000;

QString WriteDefinitions(const QTemporaryDir& dir) {
  QByteArray bytes = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= kRows; ++i) {
    const QByteArray n = QByteArray::number(i);
    bytes += "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|" + (i % 2 ? "J" : "") + "\r\n";
  }
  const QString path = dir.filePath(QStringLiteral("rows.dat"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

// Every widget standing for a row's control lies within the part of the list on the screen
// and the realising margin (but `focus`, if given); returns the first that does not, or an
// empty text.
QString OutsideTheView(QWidget* form, const QWidget* focus = nullptr) {
  static const QRegularExpression kRowControl(QStringLiteral("^(Lab|Tex|Chk)\\(\\d+\\)$"));
  auto* scroll = form->findChild<QScrollArea*>();
  const int margin = static_cast<int>(std::ceil(paramkey::ui::kRealiseMargin / 15.0f)) + 1;
  const QRect allowed = scroll->viewport()->rect().adjusted(0, -margin, 0, margin);
  int realised = 0;
  for (QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
    if (!kRowControl.match(widget->objectName()).hasMatch()) continue;
    ++realised;
    if (widget == focus) continue;
    const QRect at(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    if (!allowed.intersects(at)) return widget->objectName();
  }
  return realised > 300 ? QStringLiteral("%1 row controls").arg(realised) : QString();
}

// FHauptpar opened from the main window: the list, once it is active, or nullptr.
QWidget* OpenMainList() {
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  return QTest::qWaitForWindowActive(form) ? form : nullptr;
}

}  // namespace

class QtLongListTest : public QObject {
  Q_OBJECT

 private slots:
  void TabWalksEveryRowAndEveryValueIsWritten();
  void EnterSearchAndEscapeReachRowsWithoutWidgetsWhichKeepTheirLook();
  void AJumpOfTheScrollBarShowsTheRowsThereAsTheyStand();
};

void QtLongListTest::TabWalksEveryRowAndEveryValueIsWritten() {
  QTemporaryDir dir;
  ProgramRun run(WriteDefinitions(dir), QStringLiteral("qt_no_special.inf"));
  BoxAnswerer boxes;
  const int code = run.Run([&] {
    QWidget* form = OpenMainList();
    QVERIFY(form);
    // 240 + 382.5 (n - 1) + 1275 twips, capped at the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int designed = static_cast<int>(std::lround((240 + 382.5 * (kRows - 1) + 1275) / 15));
    // The status line below it takes its share of a capped window.
    const int status = form->frameGeometry().height() - DesignedPart(form);
    QCOMPARE(DesignedPart(form), std::min(designed, available.height() - status));
    QCOMPARE(form->findChild<QScrollArea*>()->widget()->height() +
                 (DesignedPart(form) - form->findChild<QScrollArea*>()->height()),
             designed);

    for (int row = 1; row <= kRows; ++row) {
      const QString index = QStringLiteral("(%1)").arg(row);
      auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), "Tex" + index);
      QVERIFY2(edit && QApplication::focusWidget() == edit, qPrintable(index));
      // The row shows what it holds: its caption, its value, its disabled check box.
      QCOMPARE(Child<QLabel>(QStringLiteral("FHauptpar"), "Lab" + index)->text(),
               QStringLiteral("Parameter %1").arg(row));
      auto* box = Child<QCheckBox>(QStringLiteral("FHauptpar"), "Chk" + index);
      QVERIFY(box && !box->isEnabled() && box->isChecked() == (row % 2 == 1));
      QCOMPARE(edit->text(), QStringLiteral("Wert %1").arg(row));
      QTest::keyClick(edit, Qt::Key_End);  // Tab selected the text; add to it instead
      QTest::keyClicks(edit, QStringLiteral(" neu"));
      const QString outside = OutsideTheView(form);
      QVERIFY2(outside.isEmpty(), qPrintable(outside + " at row " + index));
      QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Round to the first row, which got its widget back with the value typed into it.
    auto* first = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(1)"));
    QVERIFY(first && QApplication::focusWidget() == first);
    QCOMPARE(first->text(), QStringLiteral("Wert 1 neu"));
    QVERIFY(OutsideTheView(form).isEmpty());

    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(boxes.Seen().empty());
  const QByteArray written = run.Output();
  for (int row = 1; row <= kRows; ++row) {
    const QByteArray n = QByteArray::number(row);
    QVERIFY2(written.contains("#MODIFY;#CONFIRM;#P" + n + ";Wert " + n + " neu;"), n.constData());
  }
}

// Enter and the search move the focus to rows that have no widget yet; a widget taken from
// the pool shows its own row's look, not the one of the row it stood for before.
void QtLongListTest::EnterSearchAndEscapeReachRowsWithoutWidgetsWhichKeepTheirLook() {
  QTemporaryDir dir;
  ProgramRun run(WriteDefinitions(dir), QStringLiteral("qt_no_special.inf"));
  BoxAnswerer boxes({{Answer::Ok, QStringLiteral("P4321")}, {Answer::Ok, QStringLiteral("P61")}});
  const auto tex = [](int row) {
    return Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(row));
  };
  const int code = run.Run([&] {
    QWidget* form = OpenMainList();
    QVERIFY(form);
    for (int row = 1; row < 61; ++row) {
      QVERIFY2(tex(row) && QApplication::focusWidget() == tex(row),
               qPrintable(QString::number(row)));
      QTest::keyClick(tex(row), Qt::Key_Return);
      const QString outside = OutsideTheView(form);
      QVERIFY2(outside.isEmpty(),
               qPrintable(outside + " after Enter in row " + QString::number(row)));
    }
    QVERIFY(tex(61) && QApplication::focusWidget() == tex(61));
    QTest::keyClick(tex(61), Qt::Key_End);
    QTest::keyClicks(tex(61), QStringLiteral(" neu"));
    QVERIFY(tex(61)->font().bold());

    QTest::keyClick(tex(61), Qt::Key_F, Qt::ControlModifier);
    // The box took the activation; the window's own focus is the row found.
    QVERIFY(tex(4321) && form->focusWidget() == tex(4321));
    QVERIFY(!tex(61));
    QVERIFY(OutsideTheView(form).isEmpty());
    QVERIFY(!tex(4321)->font().bold());
    QVERIFY(!tex(4321)->toolTip().startsWith(QStringLiteral("In diesem Lauf eingegeben")));

    QTest::keyClick(tex(4321), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(tex(61) && form->focusWidget() == tex(61));
    QVERIFY(tex(61)->font().bold());
    QVERIFY2(tex(61)->toolTip().startsWith(QStringLiteral("In diesem Lauf eingegeben")),
             qPrintable(tex(61)->toolTip()));
    QVERIFY(!tex(62)->font().bold());

    QTest::keyClick(tex(61), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QCOMPARE(boxes.Seen().size(), size_t{2});
  QVERIFY(run.Output().contains("#MODIFY;#CONFIRM;#P61;Wert 61 neu;"));
}

// The rows are made as they come on the screen: a jump to the middle and to the end shows
// those rows' own captions, values and boxes, and what is typed there is written, beside
// the rows never shown.
void QtLongListTest::AJumpOfTheScrollBarShowsTheRowsThereAsTheyStand() {
  QTemporaryDir dir;
  ProgramRun run(WriteDefinitions(dir), QStringLiteral("qt_no_special.inf"));
  BoxAnswerer boxes;
  const int code = run.Run([&] {
    QWidget* form = OpenMainList();
    QVERIFY(form);
    auto* scroll = form->findChild<QScrollArea*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    for (const int value : {bar->maximum() / 2, bar->maximum()}) {
      bar->setValue(value);
      QApplication::processEvents();
      // Beyond the view only the focus, which keeps its widget under the typing.
      const QString outside = OutsideTheView(form, form->focusWidget());
      QVERIFY2(outside.isEmpty(), qPrintable(outside));
      int shown = 0;
      for (auto* label : scroll->widget()->findChildren<QLabel*>()) {
        bool ok = false;
        const int row = label->objectName().mid(4).chopped(1).toInt(&ok);
        if (!ok || !label->isVisible() || !label->objectName().startsWith(QStringLiteral("Lab(")))
          continue;
        ++shown;
        const QString index = QStringLiteral("(%1)").arg(row);
        QCOMPARE(label->text(), QStringLiteral("Parameter %1").arg(row));
        QCOMPARE(Child<QLineEdit>(QStringLiteral("FHauptpar"), "Tex" + index)->text(),
                 QStringLiteral("Wert %1").arg(row));
        QCOMPARE(Child<QCheckBox>(QStringLiteral("FHauptpar"), "Chk" + index)->isChecked(),
                 row % 2 == 1);
      }
      QVERIFY2(shown > 10, qPrintable(QString::number(shown)));
    }
    auto* last =
        Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(kRows));
    QVERIFY(last);
    ClickWidget(last);
    QTest::keyClick(last, Qt::Key_End);
    QTest::keyClicks(last, QStringLiteral(" neu"));
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(boxes.Seen().empty());
  const QByteArray n = QByteArray::number(kRows);
  QVERIFY(run.Output().contains("#MODIFY;#CONFIRM;#P" + n + ";Wert " + n + " neu;"));
  QVERIFY(run.Output().contains("#MODIFY;#CONFIRM;#P1234;Wert 1234;"));
}

QTEST_MAIN(QtLongListTest)
#include "qt_long_list_test.moc"
