// Windows on a 640 x 480 offscreen screen: the main window moves onto it, long lists are
// capped at its height and scroll so that the focused row is always in sight.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "qt_test_support.h"

using namespace paramkey::ui::qttest;

namespace {

// Starts the program on a small screen and compares window and row geometry with fixed expected
// sizes. One case checks where the main window lands; the other two generate 40 rows, so that the
// list is taller than the screen, and check that focus and scrolling stay together. The generated
// input goes either into the definition file or into the listing, which decides whether the main
// or the special list becomes long.
constexpr int kRows = 40;

// A definition file with kRows main parameters, or a listing with kRows special ones.
QString WriteRows(const QTemporaryDir& dir, bool listing) {
  QByteArray bytes = listing ? "Parameterliste\r\n----\r\nName Typ Wert\r\n" : "Kopf\r\n";
  for (int i = 1; i <= kRows; ++i) {
    const QByteArray n = QByteArray::number(i);
    // For row 7 the listing gets SONDER7 STRING "Wert 7", the definition file P7|Parameter
    // 7|STRING|7| with an empty last field.
    bytes += listing ? "SONDER" + n + " STRING \"Wert " + n + "\"\r\n"
                     : "P" + n + "|Parameter " + n + "|STRING|" + n + "|\r\n";
  }
  const QString path = dir.filePath(listing ? "rows.inf" : "rows.dat");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

// Maps the control into viewport coordinates and asks for full containment, so a row cut off by
// even one pixel counts as out of view. The control must be a descendant of the viewport for mapTo
// to work.
bool InView(QWidget* form, QWidget* control) {
  QWidget* viewport = form->findChild<QScrollArea*>()->viewport();
  const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
  return viewport->rect().contains(shown);
}

}  // namespace

class QtSmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void MainWindowMovesOntoTheScreen();
  void LongListIsCappedAndTabScrolls();
  void NewRowOfALongListComesIntoView();
};

void QtSmallScreenTest::MainWindowMovesOntoTheScreen() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The sizes and positions expected in these tests hold only for this screen, so a different
  // platform setup fails here first.
  QCOMPARE(available, QRect(0, 0, 640, 480));
  QWidget* form = Form(QStringLiteral("FMain"));
  // Designed at 515, 119 with 371 x 360 inside: moved left and up just as far as needed,
  // keeping its size.
  QCOMPARE(form->frameGeometry().right(), available.right());
  QCOMPARE(form->frameGeometry().bottom(), available.bottom());
  QCOMPARE(form->findChild<QWidget*>(QStringLiteral("inside"))->size(), QSize(371, 360));
}

void QtSmallScreenTest::LongListIsCappedAndTabScrolls() {
  // Declared before the run so that it is destroyed after it; the directory is deleted with this
  // object.
  QTemporaryDir dir;
  ProgramRun run(WriteRows(dir, false), QStringLiteral("qt_no_special.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  // QApplication::focusWidget() is null until a window is active, so the Tab loop depends on this
  // wait.
  QVERIFY(QTest::qWaitForWindowActive(form));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(form->frameGeometry().height(), available.height());
  QVERIFY(available.contains(form->frameGeometry()));

  // The rows keep their full height (240 + 382.5 * 39 + 1275 twips outside) and their width
  // beside the scroll bar.
  auto* scroll = form->findChild<QScrollArea*>();
  QVERIFY(scroll->verticalScrollBar()->isVisible());
  QCOMPARE(scroll->viewport()->width(), 426);
  const int frameAndMenu = DesignedPart(form) - scroll->height();
  // Adding what lies outside the scroll area to the content's height gives the uncapped height:
  // 16432.5 twips / 15 = 1095.5, rounded up to 1096.
  QCOMPARE(scroll->widget()->height() + frameAndMenu, 1096);

  for (int row = 1; row <= kRows; ++row) {
    auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(row));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY2(InView(form, edit), qPrintable(edit->objectName()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The 40th Tab wraps from the last row to the first, so the list must also scroll back up.
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Tex(1)"));
  QVERIFY(InView(form, QApplication::focusWidget()));
}

void QtSmallScreenTest::NewRowOfALongListComesIntoView() {
  QTemporaryDir dir;
  ProgramRun run(QStringLiteral("qt_param.dat"), WriteRows(dir, true));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("CSpezial")));
  QWidget* form = Form(QStringLiteral("Fspezial"));
  // Must exist before the menu click, which brings up the two boxes these answers are for.
  BoxAnswerer boxes({{Answer::Ok, QStringLiteral("NEU")}, {Answer::Ok, QStringLiteral("2")}});
  QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_Neu")));
  QCOMPARE(boxes.Unanswered(), 0);
  auto* edit =
      Child<QLineEdit>(QStringLiteral("Fspezial"), QStringLiteral("Tex(%1)").arg(kRows + 1));
  QVERIFY(edit);
  QCOMPARE(form->focusWidget(), edit);
  QVERIFY(InView(form, edit));
  QCOMPARE(form->frameGeometry().height(),
           QGuiApplication::primaryScreen()->availableGeometry().height());
}

QTEST_MAIN(QtSmallScreenTest)
#include "qt_small_screen_test.moc"
