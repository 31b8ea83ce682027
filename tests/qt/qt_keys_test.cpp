// The keyboard in long lists on real Qt widgets (offscreen, 1280 x 1024): Page Up/Down and
// Ctrl+Home/End move the focus into view with the whole value selected, and the keyboard's
// ways through a list end in the written bytes. Also what the windows tell the designer
// (access keys, the commands' keys, the check boxes' tooltips) and how the rows look and
// follow the window's width.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <utility>

#include "qt_test_support.h"

using namespace paramkey::ui::qttest;

namespace {

constexpr int kRows = 300;

// kRows string parameters P1…, "Parameter n", "Wert n": nothing is marked, nothing asked.
QString WriteDefinitions(const QTemporaryDir& dir) {
  QByteArray bytes = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= kRows; ++i) {
    const QByteArray n = QByteArray::number(i);
    bytes += "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|\r\n";
  }
  const QString path = dir.filePath(QStringLiteral("rows.dat"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

QLineEdit* Tex(int row) {
  return Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(%1)").arg(row));
}

// The window's focus: a modal box gives it back only once the window is active again.
int FocusedRow() {
  const QWidget* form = Form(QStringLiteral("FHauptpar"));
  const QWidget* focus = form ? form->focusWidget() : nullptr;
  if (!focus) return 0;
  const QString name = focus->objectName();
  if (!name.startsWith(QStringLiteral("Tex("))) return 0;
  return name.mid(4, name.size() - 5).toInt();
}

// The row a page from `row` reaches: rows stand 382.5 twips apart from 240, a box is 285 high,
// and a page keeps the row left on the screen with the new one.
int PageFrom(int row, int pageTwips, bool down) {
  const double reach = pageTwips - 285;
  const int rows = std::max(1, static_cast<int>(reach / 382.5));
  return std::clamp(down ? row + rows : row - rows, 1, kRows);
}

// The focused box stands whole in the part of the list on the screen, its value selected.
bool FocusInViewAndSelected(QWidget* form) {
  auto* edit = qobject_cast<QLineEdit*>(form->focusWidget());
  auto* scroll = form->findChild<QScrollArea*>();
  if (!edit || !scroll) return false;
  const QRect at(edit->mapTo(scroll->viewport(), QPoint(0, 0)), edit->size());
  return scroll->viewport()->rect().contains(at) && edit->selectedText() == edit->text();
}

}  // namespace

class QtKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void PageAndJumpKeysMoveTheFocusIntoView_data();
  void PageAndJumpKeysMoveTheFocusIntoView();
  void KeyboardWaysThroughAListEndInTheWrittenBytes();
  void MainButtonsHaveAccessKeysAndTheMenusShowTheirKeys();
  void TheCheckBoxSaysWhetherTheParameterIsDesignated();
  void TheValueColumnWidensWithTheWindowAndTheCheckBoxesStayInView();
  void ACaptionAndItsValueShareABaseline();
};

void QtKeysTest::PageAndJumpKeysMoveTheFocusIntoView_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("to");  // 0: a page from `from`
  QTest::newRow("Page Down") << 1 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 0;
  QTest::newRow("Page Down in the middle")
      << 120 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 0;
  QTest::newRow("Page Up") << 200 << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 0;
  QTest::newRow("Page Up near the top") << 3 << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 1;
  QTest::newRow("Page Down near the end")
      << kRows - 2 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << kRows;
  QTest::newRow("Ctrl+End") << 2 << int(Qt::Key_End) << int(Qt::ControlModifier) << kRows;
  QTest::newRow("Ctrl+Home") << 250 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1;
  QTest::newRow("Page Down on the keypad")
      << 1 << int(Qt::Key_PageDown) << int(Qt::KeypadModifier) << 0;
}

void QtKeysTest::PageAndJumpKeysMoveTheFocusIntoView() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, to);
  QTemporaryDir dir;
  ProgramRun run(WriteDefinitions(dir), QStringLiteral("qt_no_special.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  QVERIFY(QTest::qWaitForWindowActive(form));
  auto* scroll = form->findChild<QScrollArea*>();
  QVERIFY(scroll->verticalScrollBar()->maximum() > 0);  // the list is taller than the screen
  const int page = scroll->viewport()->height() * 15;
  if (to == 0) to = PageFrom(from, page, key == Qt::Key_PageDown);

  for (int i = 1; i < from; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(FocusedRow(), from);
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                  static_cast<Qt::KeyboardModifiers>(modifiers));
  QCOMPARE(FocusedRow(), to);
  QVERIFY(FocusInViewAndSelected(form));
  QTest::keyClicks(Tex(to), QStringLiteral("neu"));
  QCOMPARE(Tex(to)->text(), QStringLiteral("neu"));
}

// Tab, Shift+Tab, Enter, the search, the page and the jump keys, each followed by typing:
// what is typed replaces the row's value and lands in the row that shows the focus.
void QtKeysTest::KeyboardWaysThroughAListEndInTheWrittenBytes() {
  QTemporaryDir dir;
  ProgramRun run(WriteDefinitions(dir), QStringLiteral("qt_no_special.inf"));
  BoxAnswerer boxes({{Answer::Ok, QStringLiteral("P150")}});
  std::map<int, QString> typed;
  QStringList wrong;
  const int code = run.Run([&] {
    ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
    QWidget* form = Form(QStringLiteral("FHauptpar"));
    if (!QTest::qWaitForWindowActive(form)) return;
    const int page = form->findChild<QScrollArea*>()->viewport()->height() * 15;
    const int down = PageFrom(1, page, true);
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int row;
      const char* value;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 2, "Tab"},
        {Qt::Key_Return, Qt::NoModifier, 3, "Enter"},
        {Qt::Key_Home, Qt::ControlModifier, 1, "Anfang"},
        {Qt::Key_Backtab, Qt::ShiftModifier, kRows, "rundum"},
        {Qt::Key_Home, Qt::ControlModifier, 1, "wieder Anfang"},
        {Qt::Key_PageDown, Qt::NoModifier, down, "Seite"},
        {Qt::Key_PageUp, Qt::NoModifier, 1, "oben"},
        {Qt::Key_End, Qt::ControlModifier, kRows, "Ende"},
        {Qt::Key_PageUp, Qt::NoModifier, PageFrom(kRows, page, false), "Seite hoch"},
        {Qt::Key_F, Qt::ControlModifier, 150, "gesucht"},
    };
    for (const auto& step : steps) {
      QTest::keyClick(form->focusWidget(), step.key, step.modifiers);
      if (FocusedRow() != step.row || !FocusInViewAndSelected(form))
        wrong << QStringLiteral("%1: row %2").arg(step.value).arg(FocusedRow());
      QTest::keyClicks(form->focusWidget(), QString::fromUtf8(step.value));
      typed[step.row] = QString::fromUtf8(step.value);
    }
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(wrong, QStringList());
  QCOMPARE(code, 0);
  QCOMPARE(boxes.Unanswered(), 0);
  const QByteArray written = run.Output();
  for (int row = 1; row <= kRows; ++row) {
    const QByteArray n = QByteArray::number(row);
    const auto it = typed.find(row);
    const QByteArray value = it == typed.end() ? "Wert " + n : it->second.toLatin1();
    QVERIFY2(written.contains("#MODIFY;#CONFIRM;#P" + n + ";" + value + ";"), n.constData());
  }
}

void QtKeysTest::MainButtonsHaveAccessKeysAndTheMenusShowTheirKeys() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  QWidget* main = Form(QStringLiteral("FMain"));
  QVERIFY(QTest::qWaitForWindowActive(main));
  const QStringList buttons{"Hauptparameter", "Zusatzparameter", "CSpezial", "Abbruch", "Setzen"};
  const QStringList captions{
      "&Hauptparameter eingeben / aendern", "&Zusatzparameter eingeben / aendern",
      "&Spezifische Parameter eingeben / aendern", "&ABBRUCH", "&PARAMETER SETZEN"};
  for (qsizetype i = 0; i < buttons.size(); ++i)
    QCOMPARE(Child<QPushButton>(QStringLiteral("FMain"), buttons[i])->text(), captions[i]);
  QTest::keyClick(main, Qt::Key_Z, Qt::AltModifier);
  QWidget* list = Form(QStringLiteral("FZusatz"));
  QTRY_VERIFY(list->isVisible());  // the button shows itself pressed for a moment first
  QCOMPARE(list->findChild<QAction*>(QStringLiteral("M_zuruck"))->text(),
           QStringLiteral("&Zurück (Esc)"));
  QCOMPARE(list->findChild<QAction*>(QStringLiteral("M_Suchen"))->text(),
           QStringLiteral("&Suchen (Strg+F, F3)"));
}

void QtKeysTest::TheCheckBoxSaysWhetherTheParameterIsDesignated() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QVERIFY(QTest::qWaitForWindowActive(Form(QStringLiteral("FHauptpar"))));
  const QString names[] = {QStringLiteral("Chk(1)"), QStringLiteral("Chk(2)")};
  for (const QString& name : names) {
    auto* box = Child<QCheckBox>(QStringLiteral("FHauptpar"), name);
    QVERIFY(box && !box->isEnabled());
    QCOMPARE(box->toolTip(),
             box->isChecked() ? QStringLiteral("Wird bezeichnet (festgelegt in param.dat)")
                              : QStringLiteral("Wird nicht bezeichnet (festgelegt in param.dat)"));
  }
  QVERIFY(Child<QCheckBox>(QStringLiteral("FHauptpar"), names[0])->isChecked() !=
          Child<QCheckBox>(QStringLiteral("FHauptpar"), names[1])->isChecked());
}

void QtKeysTest::TheValueColumnWidensWithTheWindowAndTheCheckBoxesStayInView() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  QVERIFY(QTest::qWaitForWindowActive(form));
  auto* scroll = form->findChild<QScrollArea*>();
  const auto box = [](const QString& name) {
    return Child(QStringLiteral("FHauptpar"), name)->geometry();
  };
  const QRect tex = box(QStringLiteral("Tex(1)")), chk = box(QStringLiteral("Chk(1)"));
  const QRect lab = box(QStringLiteral("Lab(1)"));
  QCOMPARE(tex.width(), 161);  // 2415 twips, as designed
  const int width = form->width();
  form->resize(width + 120, form->height());
  QTRY_COMPARE(box(QStringLiteral("Tex(1)")).width(), 161 + 120);
  QCOMPARE(box(QStringLiteral("Tex(1)")).left(), tex.left());
  QCOMPARE(box(QStringLiteral("Chk(1)")).left(), chk.left() + 120);
  QCOMPARE(box(QStringLiteral("Tex(3)")).width(), 161 + 120);
  form->resize(width - 100, form->height());
  QTRY_COMPARE(box(QStringLiteral("Tex(1)")).width(), 161);  // its least
  QCOMPARE(box(QStringLiteral("Lab(1)")).width(), lab.width() - 100);
  const QRect narrowChk(box(QStringLiteral("Chk(1)")).topLeft() +
                            scroll->widget()->mapTo(scroll->viewport(), QPoint(0, 0)),
                        chk.size());
  QVERIFY2(scroll->viewport()->rect().contains(narrowChk), "the check box is cut off");
  QVERIFY(box(QStringLiteral("Tex(1)")).right() < box(QStringLiteral("Chk(1)")).left());
}

// The first and last pixel rows of dark ink in `rect` of the image, or (-1, -1).
std::pair<int, int> InkRows(const QImage& image, const QRect& rect) {
  int first = -1, last = -1;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left() + 4; x < rect.right() - 4; ++x) {
      if (qGray(image.pixel(x, y)) >= 100) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  return {first, last};
}

// The same text as caption and as value: its ink stands on the same pixel rows in both.
void QtKeysTest::ACaptionAndItsValueShareABaseline() {
  QTemporaryDir dir;
  const QString dat = dir.filePath(QStringLiteral("same.dat"));
  QFile file(dat);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("Kopf\r\nA|Hxg|STRING|Hxg|\r\nB|Hxg|STRING|Hxg|\r\n");
  file.close();
  ProgramRun run(dat, QStringLiteral("qt_no_special.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  QWidget* form = Form(QStringLiteral("FHauptpar"));
  QVERIFY(QTest::qWaitForWindowActive(form));
  QWidget* lab = Child(QStringLiteral("FHauptpar"), QStringLiteral("Lab(2)"));
  QWidget* tex = Child(QStringLiteral("FHauptpar"), QStringLiteral("Tex(2)"));  // not focused
  const QImage image = form->grab().toImage();
  const auto inForm = [&](QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
  const auto caption = InkRows(image, inForm(lab));
  const auto value = InkRows(image, inForm(tex).adjusted(0, 2, 0, -2));  // inside the frame
  QVERIFY(caption.first >= 0);
  QCOMPARE(caption, value);
}

QTEST_MAIN(QtKeysTest)
#include "qt_keys_test.moc"
