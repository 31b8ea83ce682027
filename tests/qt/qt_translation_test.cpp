// Qt's own texts in the windows read German, as on a German desktop: the editing commands of
// a text box's context menu and the standard buttons, from Qt's translation that the toolkit
// loads before any window shows.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "qt_test_support.h"

using namespace paramkey;
using namespace paramkey::ui::qttest;

class QtTranslationTest : public QObject {
  Q_OBJECT
 private slots:
  void ContextMenuOfATextBox();
  void StandardButtons_data();
  void StandardButtons();
};

// Opens the context menu of a list window's text box and reads its items while it is up.
void QtTranslationTest::ContextMenuOfATextBox() {
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  auto* edit = Child<QLineEdit>(QStringLiteral("FHauptpar"), QStringLiteral("Tex(1)"));
  QVERIFY(edit);
  QStringList items;
  // Queued before the event goes out: the checks read items as soon as sendEvent returns, so this
  // must run while the event is still being handled. Without a popup it leaves items empty and the
  // first check fails.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Qt puts the shortcut after a tab, so "&Kopieren", tab, "Ctrl+C" is cut to "&Kopieren".
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);  // no shortcut
    menu->close();
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edit, &click);
  // The mnemonic's ampersand is part of the comparison; order and further items are not checked.
  for (const char* german : {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                             "Einf&ügen", "Löschen", "Alles auswählen"})
    QVERIFY2(items.contains(QString::fromUtf8(german)),
             qPrintable(QString::fromUtf8(german) + QStringLiteral(" not in ") +
                        items.join(QStringLiteral(", "))));
}

void QtTranslationTest::StandardButtons_data() {
  // The enum travels as an int and is cast back in the test.
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("text");
  QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Abbrechen");
  QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Schließen");
  QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Ja");
  QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("&Nein");
}

// Made after the toolkit, as the windows' are.
void QtTranslationTest::StandardButtons() {
  QFETCH(int, button);
  QFETCH(QString, text);
  // Start() is not needed: building the run creates the toolkit, which loads the translation
  // before the button box makes its texts.
  ProgramRun run(QStringLiteral("qt_param.dat"), QStringLiteral("qt_param.inf"));
  const auto which = static_cast<QDialogButtonBox::StandardButton>(button);
  QDialogButtonBox buttons(which);
  QCOMPARE(buttons.button(which)->text(), text);
}

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
