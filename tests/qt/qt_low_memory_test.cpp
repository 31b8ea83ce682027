// Running out of memory while PARAMETER SETZEN writes, on real Qt widgets: operator new is
// limited for the click (allocation_limit.h), the box prepared at start-up shows anyway, the
// main window stays with every edit, and the next click writes.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "allocation_limit.h"
#include "qt_test_support.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

class QtLowMemoryTest : public QObject {
  Q_OBJECT
 private slots:
  void WriteOutOfMemoryKeepsTheWindow_data();
  void WriteOutOfMemoryKeepsTheWindow();
};

void QtLowMemoryTest::WriteOutOfMemoryKeepsTheWindow_data() {
  QTest::addColumn<int>("valueLength");
  QTest::addColumn<int>("memoryLeft");
  QTest::newRow("large value") << (1 << 20) << (1 << 19);
  QTest::newRow("no memory left") << 8 << 0;
}

void QtLowMemoryTest::WriteOutOfMemoryKeepsTheWindow() {
  QFETCH(int, valueLength);
  QFETCH(int, memoryLeft);
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  BoxAnswerer boxes({{Answer::Ok, {}}});
  const QString value(valueLength, u'x');
  long refused = 0;
  bool mainShown = false, written = true;
  QString kept;
  const int code = run.Run([&] {
    ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
    auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(2)"));
    edit->selectAll();
    edit->insert(value);  // pasted
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    const long before = test::AllocationLimit::Refused();
    {
      // The button's own click: a mouse event made by the test would need memory first.
      auto* setzen = Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Setzen"));
      test::AllocationLimit limit(static_cast<size_t>(memoryLeft));
      setzen->click();
    }
    refused = test::AllocationLimit::Refused() - before;
    mainShown = Form(QStringLiteral("FMain"))->isVisible();
    written = run.OutputExists();
    kept = edit->text();
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QVERIFY(refused > 0);
  QCOMPARE(boxes.Seen().size(), size_t{1});
  const SeenBox& box = boxes.Seen()[0];
  QVERIFY2(box.text.startsWith(QStringLiteral(
               "Der Arbeitsspeicher reicht nicht aus, um die Mapkey-Datei zu schreiben.")),
           qPrintable(box.text));
  QCOMPARE(box.buttons, QStringList{"OK"});
  QVERIFY(mainShown);
  QVERIFY(!written);
  QCOMPARE(kept, value);
  QCOMPARE(code, 0);
  QVERIFY(run.Output().contains(";" + value.toLatin1() + ";\\\r\n"));
}

QTEST_MAIN(QtLowMemoryTest)
#include "qt_low_memory_test.moc"
