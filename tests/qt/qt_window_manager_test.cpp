// The Qt windows under a real window manager (openbox on Xvfb, scripts/qt-wm-test): frames
// are told late there, and the window manager places and sizes what it is asked to.
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "qt_test_support.h"

using namespace paramkey::ui::qttest;

namespace {

// Waits until the window manager has framed the window and has stopped moving it.
bool Settled(QWidget* form) {
  // A null form gives false, so callers can pass the result of Form() unchecked.
  if (!form || !QTest::qWaitForWindowExposed(form)) return false;
  // Waits up to 60 x 50 ms, 3 seconds, for the frame. Running out of time is no failure here;
  // tests that depend on a frame check its margins themselves.
  for (int i = 0; i < 60 && form->windowHandle()->frameMargins().isNull(); ++i) QTest::qWait(50);
  QRect last;
  // Two equal readings 50 ms apart count as settled. The default QRect differs from a real frame,
  // so at least one wait takes place; after 20 rounds the loop gives up and the caller's own
  // comparisons decide.
  for (int i = 0; i < 20 && last != form->frameGeometry(); ++i) {
    last = form->frameGeometry();
    QTest::qWait(50);
  }
  return true;
}

// One pixel is 15 twips, and halves round away from zero: 1515 gives 101, 1897.5 gives 126.5 and
// so 127.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}

}  // namespace

class QtWindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void SpecialWindowKeepsItsHeightRuleAndPlace();
  void ATallListKeepsItsTitleBarOnTheScreen();
  void ATallListKeepsItsWholeFrameOnTheScreen_data();
  void ATallListKeepsItsWholeFrameOnTheScreen();
  void ATallSpecialListKeepsItsFrameOnTheScreenAsItGrows_data();
  void ATallSpecialListKeepsItsFrameOnTheScreenAsItGrows();
};

void QtWindowManagerTest::initTestCase() {
  // A skip in initTestCase skips every test function of the class, so nothing below runs on
  // another platform.
  if (QGuiApplication::platformName() != u"xcb") QSKIP("needs X with a window manager");
}

void QtWindowManagerTest::SpecialWindowKeepsItsHeightRuleAndPlace() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("CSpezial")));
  QWidget* form = Form(QStringLiteral("Fspezial"));
  QVERIFY(Settled(form));
  // Taken only after settling; an earlier reading could still be moved by the window manager and
  // spoil the later comparisons.
  const QPoint place = form->frameGeometry().topLeft();
  // One row: 240 + 1275 twips outer height, frame and menu bar included.
  QCOMPARE(DesignedPart(form), Px(1515));
  for (int added = 1; added <= 2; ++added) {
    // Each round needs its own two answers: the name typed over the default, then the type box
    // confirmed unchanged. The names differ (NEU1, NEU2) because a name already present is
    // refused.
    BoxAnswerer boxes({{Answer::Ok, QStringLiteral("NEU%1").arg(added)}, {Answer::Ok, {}}});
    QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_Neu")));
    QVERIFY(Settled(form));
    // Each height is rounded from the total in twips, not added up in pixels: 1897.5 gives 127 and
    // 2280 gives 152.
    QCOMPARE(DesignedPart(form), Px(1515 + 382.5 * added));
    QCOMPARE(form->frameGeometry().topLeft(), place);
  }
  // Going back and opening the window again must keep both the added rows and the place.
  QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_zuruck")));
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("CSpezial")));
  QVERIFY(Settled(form));
  QCOMPARE(DesignedPart(form), Px(1515 + 382.5 * 2));
  QCOMPARE(form->frameGeometry().topLeft(), place);
}

void QtWindowManagerTest::ATallListKeepsItsTitleBarOnTheScreen() {
  QTemporaryDir dir;
  QByteArray dat = "Kopf\r\n";
  // By the height rule, 80 rows need 240 + 382.5 x 79 + 1275 = 31732.5 twips, about 2116 pixels,
  // more than a screen 1080 pixels high.
  for (int i = 1; i <= 80; ++i) dat += "P" + QByteArray::number(i) + "|Parameter|STRING||\r\n";
  QFile file(dir.filePath("rows.dat"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(dat);
  // Closed before the program reads it, so that no row is still waiting in the buffer.
  file.close();
  ProgramRun run(file.fileName(), QStringLiteral("qt_param.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  QVERIFY(Settled(form));
  const QRect available = form->screen()->availableGeometry();
  QVERIFY2(form->frameGeometry().top() >= available.top(),
           qPrintable(QStringLiteral("frame top %1").arg(form->frameGeometry().top())));
  QVERIFY(form->frameGeometry().bottom() <= available.bottom());
  // Without a reported frame, the checks above would have measured only the window's inside.
  QVERIFY(form->windowHandle()->frameMargins().top() > 0);
}

void QtWindowManagerTest::ATallListKeepsItsWholeFrameOnTheScreen_data() {
  QTest::addColumn<int>("rows");
  // The height rule asks for about 1096, 1606 and 51076 pixels, from slightly above a 1080-pixel
  // screen to far beyond it.
  for (const int rows : {40, 60, 2000}) QTest::newRow(QByteArray::number(rows)) << rows;
}

// The frame as the X server has it (the window manager's decorations included), opened and
// opened again after "Zurück", lies within the screen's work area.
void QtWindowManagerTest::ATallListKeepsItsWholeFrameOnTheScreen() {
  QFETCH(int, rows);
  QTemporaryDir dir;
  QByteArray dat = "Kopf\r\n";
  for (int i = 1; i <= rows; ++i) dat += "P" + QByteArray::number(i) + "|Parameter|STRING||\r\n";
  QFile file(dir.filePath("rows.dat"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(dat);
  file.close();
  ProgramRun run(file.fileName(), QStringLiteral("qt_param.inf"));
  run.Start();
  // The second visit shows the window again after it was hidden, when its frame and size are
  // already known, so the placement is tested from both states.
  for (int visit = 1; visit <= 2; ++visit) {
    ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
    QWidget* form = Form(QStringLiteral("FHauptpar"));
    QVERIFY(Settled(form));
    const QRect available = form->screen()->availableGeometry();
    const QMargins frame = form->windowHandle()->frameMargins();
    // The outer rectangle is put together from the inside geometry and the margins, and contains()
    // then checks all four edges at once.
    const QRect outer = form->geometry().marginsAdded(frame);
    QVERIFY(frame.top() > 0);
    QVERIFY2(available.contains(outer),
             qPrintable(QStringLiteral("visit %1: frame %2,%3 %4x%5 on %6x%7")
                            .arg(visit)
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(available.width())
                            .arg(available.height())));
    // Has to come last in the round: it brings back the main window whose button the next visit
    // clicks.
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
  }
}

void QtWindowManagerTest::ATallSpecialListKeepsItsFrameOnTheScreenAsItGrows_data() {
  QTest::addColumn<int>("rows");
  for (const int rows : {40, 200}) QTest::newRow(QByteArray::number(rows)) << rows;
}

// Special parameters of the model, then one more by "Neuer Parameter": the window grows
// where it stands and stays on the screen.
void QtWindowManagerTest::ATallSpecialListKeepsItsFrameOnTheScreenAsItGrows() {
  QFETCH(int, rows);
  QTemporaryDir dir;
  // Three heading lines come before the rows; each row then gives a name, a type and a quoted
  // value.
  QByteArray inf = "Liste\r\n---\r\nName Typ Wert\r\n";
  for (int i = 1; i <= rows; ++i) inf += "S" + QByteArray::number(i) + " STRING \"s\"\r\n";
  QFile file(dir.filePath("rows.inf"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(inf);
  file.close();
  ProgramRun run(QStringLiteral("qt_param.dat"), file.fileName());
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("CSpezial")));
  QWidget* form = Form(QStringLiteral("Fspezial"));
  QVERIFY(Settled(form));
  // Step 0 checks the window as opened, step 1 after one more row, 41 or 201 in all.
  for (int step = 0; step <= 1; ++step) {
    if (step == 1) {
      // Lives only inside this block, so its dialog hook is cleared again before the measuring.
      BoxAnswerer boxes({{Answer::Ok, QStringLiteral("NEU")}, {Answer::Ok, {}}});
      QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_Neu")));
      QVERIFY(Settled(form));
    }
    const QRect available = form->screen()->availableGeometry();
    const QRect outer = form->geometry().marginsAdded(form->windowHandle()->frameMargins());
    // The message carries the step and the rectangle, since a bare failed contains() would not
    // tell which edge went out.
    QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("step %1: %2,%3 %4x%5")
                                                       .arg(step)
                                                       .arg(outer.x())
                                                       .arg(outer.y())
                                                       .arg(outer.width())
                                                       .arg(outer.height())));
  }
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(QtWindowManagerTest)
#include "qt_window_manager_test.moc"
