// The four windows and the boxes on real Qt widgets, on a 1920 x 1080 offscreen screen where
// every window fits at its designed place.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "qt_test_support.h"
#include "ui/toolkit/toolkit_state.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

namespace {

// The default pair of fixtures gives three main, two additional and one special parameter; the row
// numbers and heights expected below depend on those counts.
const QString kDat = QStringLiteral("qt_param.dat");
const QString kInf = QStringLiteral("qt_param.inf");

// Opens a list window from the main window as the user does.
QWidget* OpenList(const QString& window) {
  // Any name other than the first two falls through to the special list, so a misspelt window name
  // would click CSpezial and then return nullptr from Form().
  const QString button = window == u"FHauptpar" ? QStringLiteral("Hauptparameter")
                         : window == u"FZusatz" ? QStringLiteral("Zusatzparameter")
                                                : QStringLiteral("CSpezial");
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), button));
  // The click is handled before ClickWidget returns, so the window can be looked up at once.
  // Form() also finds hidden windows, so a non-null result alone does not prove that it opened.
  return Form(window);
}

// Notes the focus before each Tab, so the first name is the initial focus and the last Tab's
// effect goes unrecorded. A "-" stands for no focus widget.
QStringList FocusCycle(QWidget* form, int steps) {
  QStringList names;
  for (int i = 0; i < steps; ++i) {
    names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-");
    QTest::keyClick(form, Qt::Key_Tab);
  }
  return names;
}

}  // namespace

// Each test builds its own ProgramRun, so edits and output never carry over from one to the next.
// Tests of single windows use Start() and send events directly; those that need an exit code or a
// complete run use Run(), with the user's actions in a script.
class QtWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void CaptionMenuAndIcon_data();
  void CaptionMenuAndIcon();
  void PlacementAndOuterHeight_data();
  void PlacementAndOuterHeight();
  void ControlGeometry_data();
  void ControlGeometry();
  void TabOrderAndFirstFocus_data();
  void TabOrderAndFirstFocus();
  void RowsShowTheEntries_data();
  void RowsShowTheEntries();
  void AuthorshipNote();
  void F1ShowsTheDefinitionFile();
  void Cancel_data();
  void Cancel();
  void ClosingThroughTheFrame();
  void ACharacterTheCodePageLacksIsRefused();
  void StartupErrorShowsNoWindow();
  void EditBackAndWrite();
  void RefusedWriteKeepsMainWindow();
  void NewSpecialParameter();
  void LongValueKeepsEveryCharacter();
};

void QtWindowsTest::CaptionMenuAndIcon_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("commands");  // object name and caption, left to right
  // The empty list means that the main window has no menu bar at all.
  QTest::newRow("FMain") << "FMain"
                         << "Hauptmenü" << QStringList{};
  // Object names are matched exactly: this window's command is M_zurück with the umlaut, while the
  // other two lists use M_zuruck.
  QTest::newRow("FHauptpar") << "FHauptpar"
                             << "Hauptparameter"
                             << QStringList{"M_zurück", "&Zurück (Esc)", "M_Suchen",
                                            "&Suchen (Strg+F, F3)"};
  QTest::newRow("FZusatz") << "FZusatz"
                           << "Zusatzparameter"
                           << QStringList{"M_zuruck", "&Zurück (Esc)", "M_Suchen",
                                          "&Suchen (Strg+F, F3)"};
  QTest::newRow("Fspezial") << "Fspezial"
                            << "Spezialparameter"
                            << QStringList{"M_zuruck", "&Zurück (Esc)",
                                           "M_Neu",    "&Neuer Parameter",
                                           "M_Suchen", "&Suchen (Strg+F, F3)"};
}

void QtWindowsTest::CaptionMenuAndIcon() {
  QFETCH(QString, window);
  QFETCH(QString, caption);
  QFETCH(QStringList, commands);
  ProgramRun run(kDat, kInf);
  run.Start();
  // Start() already shows the main window; only the lists need a click to open.
  QWidget* form = window == u"FMain" ? Form(window) : OpenList(window);
  QVERIFY(form && form->isVisible());
  QCOMPARE(form->windowTitle(), caption);
  const QList<QSize> sizes = form->windowIcon().availableSizes();
  QVERIFY(sizes.contains(QSize(32, 32)));

  // Collects name and caption in turn, in the same flat order as the expected list. Without a menu
  // bar it stays empty, which is what the FMain row expects.
  QStringList seen;
  if (auto* bar = form->findChild<QMenuBar*>()) {
    QVERIFY(bar->isVisible());
    for (QAction* action : bar->actions()) {
      QVERIFY(!action->menu());  // top-level commands only
      seen << action->objectName() << action->text();
    }
  }
  QCOMPARE(seen, commands);
}

void QtWindowsTest::PlacementAndOuterHeight_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QPoint>("corner");  // the inside's top-left corner
  QTest::addColumn<int>("insideWidth");
  QTest::addColumn<int>("outerHeight");  // -1: the inside is 5400 twips high
  // Rows from the fixture: 3 main, 2 additional, 1 special; outer height
  // 240 + 382.5 (n - 1) + 1275 twips.
  QTest::newRow("FMain") << "FMain" << QPoint(515, 119) << 371 << -1;
  // Three rows: 240 + 765 + 1275 = 2280 twips, 152 pixels.
  QTest::newRow("FHauptpar") << "FHauptpar" << QPoint(517, 137) << 426 << 152;
  QTest::newRow("FZusatz") << "FZusatz" << QPoint(509, 133) << 438 << 127;  // 126.5 rounds up
  QTest::newRow("Fspezial") << "Fspezial" << QPoint(513, 136) << 424 << 101;
}

void QtWindowsTest::PlacementAndOuterHeight() {
  QFETCH(QString, window);
  QFETCH(QPoint, corner);
  QFETCH(int, insideWidth);
  QFETCH(int, outerHeight);
  ProgramRun run(kDat, kInf);
  run.Start();
  QWidget* form = window == u"FMain" ? Form(window) : OpenList(window);
  QVERIFY(form);
  auto* bar = form->findChild<QMenuBar*>();
  auto* inside = form->findChild<QWidget*>(QStringLiteral("inside"));
  QVERIFY(inside);
  const int menuHeight = bar ? bar->height() : 0;
  // The lists must have a menu bar and the main window must not. This keeps the next check honest,
  // since a height of 0 passes there.
  QCOMPARE(bar != nullptr, window != u"FMain");
  // A bar that exists but has no usable height would otherwise shift the inside unnoticed.
  QVERIFY(menuHeight == 0 || menuHeight > 10);

  // The inside starts below the menu bar, which counts in the outer height.
  const QPoint insideCorner = inside->mapToGlobal(QPoint(0, 0));
  // geometry() leaves out the window frame, so the menu bar is the only thing between the form's
  // top and the inside.
  QCOMPARE(insideCorner.y(), form->geometry().top() + menuHeight);
  QCOMPARE(inside->width(), insideWidth);
  QCOMPARE(form->width(), insideWidth);
  // These are screen coordinates, so the expected corners hold only for the 1920 x 1080 screen.
  QCOMPARE(insideCorner, corner);
  if (window == u"FMain") {
    QCOMPARE(inside->height(), 360);
    QCOMPARE(form->geometry().height(), 360);  // no menu bar above the inside
  } else {
    // The status line is taken off first, because the designed height does not know it.
    QCOMPARE(DesignedPart(form), outerHeight);
  }
}

void QtWindowsTest::ControlGeometry_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("pixels");  // twips / 15 on the window's inside
  QTest::newRow("FMain Label1") << "FMain"
                                << "Label1" << QRect(40, 24, 297, 33);
  QTest::newRow("FMain Hauptparameter") << "FMain"
                                        << "Hauptparameter" << QRect(40, 56, 297, 73);
  QTest::newRow("FMain Zusatzparameter") << "FMain"
                                         << "Zusatzparameter" << QRect(40, 144, 297, 57);
  QTest::newRow("FMain CSpezial") << "FMain"
                                  << "CSpezial" << QRect(40, 216, 297, 33);
  QTest::newRow("FMain Abbruch") << "FMain"
                                 << "Abbruch" << QRect(40, 272, 113, 57);
  QTest::newRow("FMain Setzen") << "FMain"
                                << "Setzen" << QRect(176, 272, 161, 57);
  QTest::newRow("FHauptpar Lab(1)") << "FHauptpar"
                                    << "Lab(1)" << QRect(16, 16, 193, 17);
  QTest::newRow("FHauptpar Tex(1)") << "FHauptpar"
                                    << "Tex(1)" << QRect(216, 16, 161, 19);
  QTest::newRow("FHauptpar Chk(1)") << "FHauptpar"
                                    << "Chk(1)" << QRect(392, 16, 17, 17);
  // Row 2 lies 382.5 twips lower: 41.5 pixels, rounded from its own twips.
  QTest::newRow("FHauptpar Lab(2)") << "FHauptpar"
                                    << "Lab(2)" << QRect(16, 42, 193, 17);
  // Row 3 starts at 240 + 2 x 382.5 = 1005 twips, exactly 67 pixels. Adding a rounded pitch of 26
  // pixels to row 2's 42 would give 68, so this row catches accumulated rounding.
  QTest::newRow("FHauptpar Tex(3)") << "FHauptpar"
                                    << "Tex(3)" << QRect(216, 67, 161, 19);
  QTest::newRow("FHauptpar Chk(3)") << "FHauptpar"
                                    << "Chk(3)" << QRect(392, 67, 17, 17);
  // Two lines of one pixel each lie directly on top of each other. At 440 pixels they are wider
  // than the 426-pixel inside, so they reach past its right edge.
  QTest::newRow("FHauptpar Line1") << "FHauptpar"
                                   << "Line1" << QRect(0, 0, 440, 1);
  QTest::newRow("FHauptpar Line2") << "FHauptpar"
                                   << "Line2" << QRect(0, 1, 440, 1);
  // The additional list has labels 8 pixels wider than the main list, which moves its text and
  // check boxes right by the same amount.
  QTest::newRow("FZusatz Lab(2)") << "FZusatz"
                                  << "Lab(2)" << QRect(16, 42, 201, 17);
  QTest::newRow("FZusatz Tex(2)") << "FZusatz"
                                  << "Tex(2)" << QRect(224, 42, 161, 19);
  QTest::newRow("FZusatz Chk(2)") << "FZusatz"
                                  << "Chk(2)" << QRect(400, 42, 17, 17);
  QTest::newRow("Fspezial Tex(1)") << "Fspezial"
                                   << "Tex(1)" << QRect(216, 16, 161, 19);
}

void QtWindowsTest::ControlGeometry() {
  QFETCH(QString, window);
  QFETCH(QString, control);
  QFETCH(QRect, pixels);
  ProgramRun run(kDat, kInf);
  run.Start();
  if (window != u"FMain") OpenList(window);
  QWidget* widget = Child(window, control);
  QVERIFY(widget);
  QVERIFY(widget->isVisible());
  // geometry() is relative to the parent widget, so the position within the screen plays no part
  // here.
  QCOMPARE(widget->geometry(), pixels);
}

void QtWindowsTest::TabOrderAndFirstFocus_data() {
  QTest::addColumn<QString>("listing");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QStringList>("cycle");  // focus at the first showing, then after each Tab
  // The order does not follow the layout: Setzen comes before Abbruch, which stands to its left,
  // and CSpezial comes last although it lies above both. The first name is repeated at the end to
  // prove that the cycle closes.
  QTest::newRow("FMain") << kInf << "FMain"
                         << QStringList{"Hauptparameter", "Zusatzparameter", "Setzen",
                                        "Abbruch",        "CSpezial",        "Hauptparameter"};
  // With no special parameter the CSpezial button is hidden and drops out of the cycle, so Abbruch
  // leads straight back to the start.
  QTest::newRow("FMain, no special parameter")
      << "qt_no_special.inf"
      << "FMain"
      << QStringList{"Hauptparameter", "Zusatzparameter", "Setzen", "Abbruch", "Hauptparameter"};
  // Labels and the disabled check boxes take no focus; created rows follow row 1.
  QTest::newRow("FHauptpar") << kInf << "FHauptpar"
                             << QStringList{"Tex(1)", "Tex(2)", "Tex(3)", "Tex(1)"};
  QTest::newRow("FZusatz") << kInf << "FZusatz" << QStringList{"Tex(1)", "Tex(2)", "Tex(1)"};
}

void QtWindowsTest::TabOrderAndFirstFocus() {
  QFETCH(QString, listing);
  QFETCH(QString, window);
  QFETCH(QStringList, cycle);
  ProgramRun run(kDat, listing);
  run.Start();
  QWidget* form = window == u"FMain" ? Form(window) : OpenList(window);
  QVERIFY(form);
  // An inactive window has no application-wide focus widget, and FocusCycle would then record only
  // "-".
  QVERIFY(QTest::qWaitForWindowActive(form));
  // isHidden() asks about the button's own state. isVisible() would also be false whenever the
  // main window is hidden behind an open list.
  QCOMPARE(Child(QStringLiteral("FMain"), QStringLiteral("CSpezial"))->isHidden(),
           listing == u"qt_no_special.inf");
  // One Tab is sent per expected name, so the length of the expected list sets the length of the
  // walk.
  QCOMPARE(FocusCycle(form, static_cast<int>(cycle.size())), cycle);
}

void QtWindowsTest::RowsShowTheEntries_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("checked");
  // Rows count from 1, as in the control names. The last column is the designated flag shown by
  // the row's check box.
  QTest::newRow("main 1, designated") << "FHauptpar" << 1 << "Benennung"
                                      << "Welle für Getriebe" << true;
  QTest::newRow("main 2") << "FHauptpar" << 2 << "Werkstoff"
                          << "42CrMo4" << false;
  // Markup and an ampersand in a caption are plain text.
  QTest::newRow("main 3, default") << "FHauptpar" << 3 << "Länge <mm> & Breite"
                                   << "0" << false;
  QTest::newRow("additional 1, designated") << "FZusatz" << 1 << "Gezeichnet von"
                                            << "-" << true;
  QTest::newRow("additional 2") << "FZusatz" << 2 << "Geprüft"
                                << "NO" << false;
  QTest::newRow("special 1") << "Fspezial" << 1 << "KUNDE"
                             << "Müller GmbH" << false;
}

void QtWindowsTest::RowsShowTheEntries() {
  QFETCH(QString, window);
  QFETCH(int, row);
  QFETCH(QString, caption);
  QFETCH(QString, value);
  QFETCH(bool, checked);
  ProgramRun run(kDat, kInf);
  run.Start();
  OpenList(window);
  // The controls of a row share its number in their names: row 2 has Lab(2), Tex(2) and Chk(2).
  const QString index = QStringLiteral("(%1)").arg(row);
  auto* label = Child<QLabel>(window, "Lab" + index);
  auto* edit = Child<QLineEdit>(window, "Tex" + index);
  auto* box = Child<QCheckBox>(window, "Chk" + index);
  // Checked together before use, because a missing row gives null pointers.
  QVERIFY(label && edit && box);
  QCOMPARE(label->text(), caption);
  QCOMPARE(label->textFormat(), Qt::PlainText);
  QCOMPARE(edit->text(), value);
  QCOMPARE(edit->cursorPosition(), 0);  // a value longer than the box shows its beginning
  QCOMPARE(box->isChecked(), checked);
  // The box shows the definition's flag; a click on it changes nothing.
  QVERIFY(!box->isEnabled());
  ClickWidget(box);
  QCOMPARE(box->isChecked(), checked);
}

// F1 on the main window: the box of paramkey --info.
void QtWindowsTest::F1ShowsTheDefinitionFile() {
  ProgramRun run(kDat, kInf);
  run.Start();
  BoxAnswerer boxes({{Answer::Ok, {}}});
  // The box runs its own loop inside this key press, so the call returns only after the box has
  // been answered. That is why boxes can be examined on the very next line.
  QTest::keyClick(Form(QStringLiteral("FMain")), Qt::Key_F1);
  QCOMPARE(boxes.Seen().size(), size_t{1});
  QVERIFY(boxes.Seen()[0].text.contains(QStringLiteral("Definitionsdatei: ")));
  QVERIFY(boxes.Seen()[0].text.contains(QStringLiteral("SHA-256: ")));
  // Zero shows that the box had a button with the accept role and was closed by it, not rejected
  // for want of an answer.
  QCOMPARE(boxes.Unanswered(), 0);
  QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
}

void QtWindowsTest::AuthorshipNote() {
  ProgramRun run(kDat, kInf);
  run.Start();
  BoxAnswerer boxes({{Answer::Ok, {}}});
  // The label reacts to a plain mouse click, although it takes no focus and is missing from the
  // Tab cycle.
  ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Label1")));
  QCOMPARE(boxes.Seen().size(), size_t{1});
  // A reference into the answerer's vector, valid only as long as no further box is recorded.
  const SeenBox& note = boxes.Seen()[0];
  QVERIFY(!note.input);
  QCOMPARE(note.title, QStringLiteral("paramkey"));
  QVERIFY(note.text.contains(QStringLiteral("paramkey")));
  QCOMPARE(note.buttons, QStringList{"OK"});
  QVERIFY(!note.icon);
  QCOMPARE(boxes.Unanswered(), 0);
  QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
}

void QtWindowsTest::Cancel_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("ends");
  // The enum value travels as an int in the data table and is cast back in Cancel().
  QTest::newRow("No keeps the window") << int(Answer::No) << false;
  QTest::newRow("Yes ends without writing") << int(Answer::Yes) << true;
}

void QtWindowsTest::Cancel() {
  QFETCH(int, answer);
  QFETCH(bool, ends);
  ProgramRun run(kDat, kInf);
  // Created before the run, so that the hook is in place for any box the program opens.
  BoxAnswerer boxes({{static_cast<Answer::Button>(answer), {}}});
  bool stillShown = false;
  // Run() is used because the answer shows in the exit code. The click on Abbruch blocks until the
  // question is answered, so stillShown already reflects the outcome.
  const int code = run.Run([&] {
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Abbruch")));
    stillShown = Form(QStringLiteral("FMain"))->isVisible();
  });
  QCOMPARE(boxes.Seen().size(), size_t{1});
  const SeenBox& question = boxes.Seen()[0];
  // The text is compared exactly, including the space at its end.
  QCOMPARE(question.text, QStringLiteral("Wirklch ? "));
  QCOMPARE(question.title, QStringLiteral("paramkey"));
  QCOMPARE(question.buttons, (QStringList{"&Ja", "&Nein"}));
  QCOMPARE(question.defaultButton, QStringLiteral("&Ja"));
  QVERIFY(!question.icon);
  QCOMPARE(stillShown, !ends);
  QCOMPARE(code, ends ? 0 : -1);  // -1: the run went on until the test ended it
  // Neither answer may write: Yes leaves without output, and No is followed only by the test's own
  // ending.
  QVERIFY(!run.OutputExists());
}

// A key press that types `text` (QTest's key clicks take ASCII only).
void TypeCharacters(QLineEdit* edit, const QString& text) {
  // Key_unknown carries no meaning of its own, so the line edit acts on the text alone. sendEvent
  // delivers at once, and the result can be read on return.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &press);
}

// Typing goes through the code page: a character it lacks never enters the box, the cursor
// stays where it was, and what the box held is what gets written.
void QtWindowsTest::ACharacterTheCodePageLacksIsRefused() {
  ProgramRun run(kDat, kInf);
  run.Start();
  OpenList(QStringLiteral("FZusatz"));
  auto* edit = Child<QLineEdit>(QStringLiteral("FZusatz"), QStringLiteral("Tex(1)"));
  // Builds "Müller" in two steps: the ASCII letters first, then the ü at position 1. This shows
  // that a character outside ASCII is accepted when the code page has it.
  TypeOver(edit, QStringLiteral("Mller"));
  edit->setCursorPosition(1);
  TypeCharacters(edit, QStringLiteral("\u00fc"));
  QCOMPARE(edit->text(), QStringLiteral("M\u00fcller"));
  // Inserting the ü moved the cursor to 2; it is set back so that the refusal can be seen to leave
  // it at 1.
  edit->setCursorPosition(1);
  auto* status = Child<QLabel>(QStringLiteral("FZusatz"), QStringLiteral("status"));
  QVERIFY(status);
  // Kept from before the refused character, to recognise the status line's return to its usual
  // text.
  const QString described = status->text();
  TypeCharacters(edit, QStringLiteral("\u0100"));
  QCOMPARE(edit->text(), QStringLiteral("M\u00fcller"));
  QCOMPARE(edit->cursorPosition(), 1);
  // Not dropped silently: the status line says so for a moment, then describes the row again.
  QCOMPARE(status->text(), QStringLiteral("Das Zeichen „Ā“ (U+0100) kann die Mapkey-Datei nicht "
                                          "darstellen; es wurde nicht übernommen."));
  // The note stays for kNoteSeconds; two more seconds allow for a slow machine. The macro keeps
  // events running while it waits, so the timer behind the note can fire.
  QTRY_COMPARE_WITH_TIMEOUT(status->text(), described, (ui::kNoteSeconds + 2) * 1000);
  // The cursor still stands at 1 after the refusal, so the euro sign lands between M and ü.
  TypeCharacters(edit, QStringLiteral("\u20ac"));  // Windows-1252 has the euro sign
  QCOMPARE(edit->text(), QStringLiteral("M\u20ac\u00fcller"));
  Form(QStringLiteral("FZusatz"))->close();
  // The stored value is in Windows-1252 bytes, not UTF-8: 0x80 is the euro sign and 0xFC the ü.
  // The second escape ends at the l, which is no hexadecimal digit.
  QCOMPARE(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Additional, 1)).value,
           std::string("M\x80\xFCller"));
}

// The frame's close box never closes a window: a list goes back, the main window asks.
void QtWindowsTest::ClosingThroughTheFrame() {
  ProgramRun run(kDat, kInf);
  run.Start();
  QWidget* list = OpenList(QStringLiteral("FZusatz"));
  TypeOver(Child<QLineEdit>(QStringLiteral("FZusatz"), QStringLiteral("Tex(1)")), "Meier");
  // No answerer exists yet, because closing a list is expected to ask nothing.
  list->close();
  QVERIFY(!list->isVisible());
  QWidget* main = Form(QStringLiteral("FMain"));
  QVERIFY(main->isVisible());
  // Closing by the frame keeps the edit, just as the menu's way back does; it does not act as a
  // cancel.
  QCOMPARE(run.tables.Entry(run.tables.FindEntry(data::ParamGroup::Additional, 1)).value, "Meier");

  BoxAnswerer boxes({{Answer::No, {}}});
  // Returns after the question has been answered No. The window must then still be visible, so the
  // close request was turned down.
  main->close();
  QCOMPARE(boxes.Seen().size(), size_t{1});
  QCOMPARE(boxes.Seen()[0].text, QStringLiteral("Wirklch ? "));
  QVERIFY(main->isVisible());
}

void QtWindowsTest::StartupErrorShowsNoWindow() {
  ProgramRun run(QStringLiteral("qt_bad.dat"), kInf);
  BoxAnswerer boxes({{Answer::Ok, {}}});
  int shows = 0;
  // Counts show events of objects whose names start with F, as those of the program's four windows
  // do. It returns false so that each event still reaches its receiver.
  struct ShowCounter : QObject {
    int* shows;
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Show && object->objectName().startsWith('F')) ++*shows;
      return false;
    }
  } counter;
  counter.shows = &shows;
  // Installed on the application, since the windows to be watched do not exist yet; from there it
  // sees the events of every object.
  qApp->installEventFilter(&counter);
  bool scriptRan = false;
  // The error box is modal, so a script step that comes due meanwhile only sets its timer again.
  // Run() then returns, and its context object takes that timer away.
  const int code = run.Run([&] { scriptRan = true; });
  qApp->removeEventFilter(&counter);
  QCOMPARE(code, 1);
  QVERIFY(!scriptRan);  // Run returned at once: the load had ended the program
  // A count catches even a window that was shown briefly and hidden again, which a look at
  // isVisible() afterwards would miss.
  QCOMPARE(shows, 0);
  QCOMPARE(boxes.Seen().size(), size_t{1});
  QVERIFY(boxes.Seen()[0].text.contains(QStringLiteral("qt_bad.dat")));
  QVERIFY(!run.OutputExists());
}

void QtWindowsTest::EditBackAndWrite() {
  ProgramRun run(kDat, kInf);
  // No answers are prepared: a box opened by mistake would be rejected and recorded, and the check
  // for an empty Seen() would fail.
  BoxAnswerer boxes;
  // A check that fails in the script leaves only the lambda. Run() then ends the program with -1,
  // so the comparison of the exit code fails as well.
  const int code = run.Run([&] {
    OpenList(QStringLiteral("FHauptpar"));
    QVERIFY(!Form(QStringLiteral("FMain"))->isVisible());
    TypeOver(Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(2)")),
             QStringLiteral("Rundstahl Ø 40"));
    // Goes back before writing, because Setzen is on the main window, which is hidden while a list
    // is open.
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    QVERIFY(!Form(QStringLiteral("FHauptpar"))->isVisible());
    QVERIFY(Form(QStringLiteral("FMain"))->isVisible());
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  QCOMPARE(code, 0);
  QVERIFY(boxes.Seen().empty());
  // Compared as raw bytes, so encoding and line ends count as well as the text.
  QCOMPARE(run.Output(), Fixture(QStringLiteral("qt_edit.pro")));
  // Looks at whatever top-level widgets are left after the run; none may remain on the screen.
  for (QWidget* widget : QApplication::topLevelWidgets())
    QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void QtWindowsTest::RefusedWriteKeepsMainWindow() {
  ProgramRun run(kDat, kInf);
  // The No goes to the question before writing, as Escape; the Yes confirms leaving through
  // Abbruch.
  BoxAnswerer boxes({{Answer::No, {}}, {Answer::Yes, {}}});
  bool mainShownAfterRefusal = false;
  // Both flags start at the value that fails the checks below, so a script that stops early cannot
  // pass.
  bool writtenAfterRefusal = true;
  const int code = run.Run([&] {
    OpenList(QStringLiteral("FHauptpar"));
    // The semicolon is what the write objects to; the same field with other text is written
    // without a question in EditBackAndWrite.
    TypeOver(Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(2)")),
             QStringLiteral("C45;x"));
    QVERIFY(ClickMenu(QStringLiteral("FHauptpar"), QStringLiteral("M_zurück")));
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
    mainShownAfterRefusal = Form(QStringLiteral("FMain"))->isVisible();
    // Read between the refusal and Abbruch, to show that the refused write left no file even for a
    // moment that the final check would miss.
    writtenAfterRefusal = run.OutputExists();
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Abbruch")));
  });
  QCOMPARE(boxes.Seen().size(), size_t{2});
  // The question names it by list and caption, and offers only to go back.
  QCOMPARE(boxes.Seen()[0].entries.size(), 1);
  // Only the beginning is compared: list, caption and value. The whole entry is printed if it does
  // not match.
  QVERIFY2(
      boxes.Seen()[0].entries[0].startsWith(QStringLiteral("Hauptparameter · Werkstoff: „C45;x“")),
      qPrintable(boxes.Seen()[0].entries.join(u'|')));
  QCOMPARE(boxes.Seen()[0].buttons, QStringList{"&Zurück"});
  QVERIFY(mainShownAfterRefusal);
  QVERIFY(!writtenAfterRefusal);
  // Leaving through Abbruch after a refusal is a normal end with code 0, not an error.
  QCOMPARE(code, 0);
  QVERIFY(!run.OutputExists());
}

void QtWindowsTest::NewSpecialParameter() {
  ProgramRun run(kDat, kInf);
  // "kunde" is KUNDE to the CAD system: refused, nothing added. The type box is confirmed as
  // it opens: "1", a string.
  BoxAnswerer boxes({{Answer::Ok, QStringLiteral("kunde")},
                     {Answer::Ok, {}},
                     {Answer::Ok, QStringLiteral("BEMERKUNG")},
                     {Answer::Ok, {}}});
  // Filled inside the script and compared after the run, when the windows may no longer exist.
  int heightBefore = 0, heightAfter = 0;
  QRect newRow;
  QString focused;
  const int code = run.Run([&] {
    QWidget* form = OpenList(QStringLiteral("Fspezial"));
    heightBefore = DesignedPart(form);
    // The first command uses up two answers, the name "kunde" and the OK on its refusal. The
    // second uses the other two, for the new name and its type.
    QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_Neu")));
    QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_Neu")));
    heightAfter = DesignedPart(form);
    auto* edit = Child<QLineEdit>(QStringLiteral("Fspezial"), QStringLiteral("Tex(2)"));
    QVERIFY(edit && edit->isVisible());
    newRow = edit->geometry();
    QCOMPARE(Child<QLabel>(QStringLiteral("Fspezial"), QStringLiteral("Lab(2)"))->text(),
             QStringLiteral("BEMERKUNG"));
    // Asks the form for its own focus widget, which works even when the window is not the active
    // one.
    focused = form->focusWidget() ? form->focusWidget()->objectName() : QString();
    // Typed straight into the new row's box without selecting first, since a new parameter starts
    // with nothing to replace.
    QTest::keyClicks(edit, QStringLiteral("Eilt"));
    QVERIFY(ClickMenu(QStringLiteral("Fspezial"), QStringLiteral("M_zuruck")));
    ClickWidget(Child(QStringLiteral("FMain"), QStringLiteral("Setzen")));
  });
  // Name, refusal, name and type, in that order. The refused name must not bring up a type box,
  // which would make five.
  QCOMPARE(boxes.Seen().size(), size_t{4});
  QVERIFY(boxes.Seen()[1].text.startsWith(QStringLiteral("Den Parameter „KUNDE“ gibt es schon")));
  const SeenBox& name = boxes.Seen()[2];
  QVERIFY(name.input);
  QCOMPARE(name.text, QStringLiteral("Geben Sie den Namen für den neuen Parameter ein: "));
  QCOMPARE(name.title, QStringLiteral("Neuer Parameter"));
  QCOMPARE(name.value, QString());
  QCOMPARE(name.buttons, (QStringList{"OK", "Abbrechen"}));
  const SeenBox& type = boxes.Seen()[3];
  QCOMPARE(type.text, QStringLiteral("1:String 2:Ganzzahl 3:Reele Zahl 4:Ja/Nein"));
  QCOMPARE(type.title, QStringLiteral("Parameter Typ"));
  QCOMPARE(type.value, QStringLiteral("1"));
  // The default is selected as a whole, so a digit typed by the user replaces it instead of making
  // "12".
  QCOMPARE(type.selected, QStringLiteral("1"));
  // 1515 and 1897.5 twips: the window grows by one row pitch, the row lies one pitch lower.
  QCOMPARE(heightBefore, 101);
  // The window grows by 26 pixels although the pitch is 25.5, because 126.5 is rounded up.
  QCOMPARE(heightAfter, 127);
  // The new row lies where row 2 of the main list does: 622.5 twips, 41.5 pixels, rounded to 42.
  QCOMPARE(newRow, QRect(216, 42, 161, 19));
  QCOMPARE(focused, QStringLiteral("Tex(2)"));
  QCOMPARE(code, 0);
  QCOMPARE(run.Output(), Fixture(QStringLiteral("qt_new_special.pro")));
}

// A value from the listing may be longer than a Qt line edit holds by default.
void QtWindowsTest::LongValueKeepsEveryCharacter() {
  ProgramRun run(kDat, kInf);
  run.Start();
  OpenList(QStringLiteral("FHauptpar"));
  // Goes through the toolkit's control instead of the Qt widget, so the limit is tested on the
  // path the program itself uses. App() is available because Start() was called.
  ui::Control& text = run.App().List(data::ParamGroup::Main).Form().Get("Tex", 1);
  // Longer than 32767 characters, the default maximum of a QLineEdit, which would silently cut the
  // text.
  const std::u16string value(40000, u'x');
  text.SetText(value);
  QCOMPARE(text.Text().size(), value.size());
}

// The moc output included below needs the complete class, so it has to stay at the end.
QTEST_MAIN(QtWindowsTest)
#include "qt_windows_test.moc"
