// Draws the four windows and the two message boxes of a run into PNG files, each inside a
// frame and title bar drawn by the style (the offscreen platform draws none). Used by
// scripts/render-windows:
//   render_windows <output folder> [<param.dat> <param.inf>]
// Without the two files it runs on the test fixtures.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolTip>
#include <cstdio>

#include <QtTest>

#include "qt_test_support.h"

using namespace paramkey::ui::qttest;

namespace {

QImage Framed(QWidget& window) {
  const QPixmap inside = window.grab();
  QStyle* style = window.style();
  const int border = 4;
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 4;
  QImage image(inside.width() + 2 * border, inside.height() + title + 2 * border,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(window.palette().color(QPalette::Dark));
  QPainter painter(&image);

  QStyleOptionTitleBar bar;
  bar.initFrom(&window);
  bar.rect = QRect(border, border, inside.width(), title);
  bar.text = window.windowTitle();
  bar.icon = window.windowIcon();
  bar.titleBarFlags =
      Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  bar.subControls = QStyle::SC_All;
  bar.state = QStyle::State_Active | QStyle::State_Enabled;
  bar.titleBarState = Qt::WindowActive;
  bar.palette.setCurrentColorGroup(QPalette::Active);
  style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, &window);
  painter.drawPixmap(border, border + title, inside);
  return image;
}

// The window with the tooltip of `control` drawn below the control, from the pointer that
// rests on its middle (where the screen has room for it).
QImage WithToolTip(QWidget& window, QWidget& control) {
  const QImage framed = Framed(window);
  const QPoint pointer = control.mapToGlobal(control.rect().center());
  QToolTip::showText(pointer, control.toolTip(), &control);
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  if (!tip) return framed;
  const QPixmap tipImage = tip->grab();
  // Where the window's inside lies in the framed picture.
  const QPoint inside(framed.width() - window.width() - 4, framed.height() - window.height() - 4);
  const QPoint at = inside + control.mapTo(&window, QPoint(control.width() / 2, control.height()));
  QImage image(std::max(framed.width(), at.x() + tipImage.width()),
               std::max(framed.height(), at.y() + tipImage.height()),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, framed);
  painter.drawPixmap(at, tipImage);
  QToolTip::hideText();
  return image;
}

// The window with the drop-down's list open below it, as the designer opens it.
QImage WithPopup(QWidget& window, QComboBox& combo) {
  const QImage framed = Framed(window);
  combo.showPopup();
  QApplication::processEvents();
  QWidget* popup = combo.view()->window();
  if (!popup || !popup->isVisible()) return framed;
  const QPixmap popupImage = popup->grab();
  const QPoint inside(framed.width() - window.width() - 4, framed.height() - window.height() - 4);
  const QPoint at = inside + (popup->pos() - window.mapToGlobal(QPoint(0, 0)));
  QImage image(std::max(framed.width(), at.x() + popupImage.width()),
               std::max(framed.height(), at.y() + popupImage.height()),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, framed);
  painter.drawPixmap(at, popupImage);
  combo.hidePopup();
  return image;
}

bool SaveImage(const QImage& image, const QDir& folder, const char* file) {
  const QString path = folder.filePath(QString::fromLatin1(file));
  if (!image.save(path)) {
    std::fprintf(stderr, "render_windows: %s lässt sich nicht schreiben\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool Save(QWidget* window, const QDir& folder, const char* file) {
  if (!window) {
    std::fprintf(stderr, "render_windows: kein Fenster für %s\n", file);
    return false;
  }
  const QString path = folder.filePath(QString::fromLatin1(file));
  if (!Framed(*window).save(path)) {
    std::fprintf(stderr, "render_windows: %s lässt sich nicht schreiben\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The site's rules in the main parameters (the test fixtures' rules): WERKSTOFF's closed
// list lacks the model's value, which stays first and marked, with the rule and the help in
// the tooltip; then the list opened; then a value out of MASSE's range.
bool RenderRules(const QDir& folder) {
  ProgramRun run(QStringLiteral("rules/ui_rules.dat"), QStringLiteral("rules/ui_rules.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  const QString list = QStringLiteral("FHauptpar");
  QWidget* form = Form(list);
  auto* werkstoff = Child<QComboBox>(list, QStringLiteral("Tex(1)"));
  auto* masse = Child<QLineEdit>(list, QStringLiteral("Tex(3)"));
  if (!form || !werkstoff || !masse) {
    std::fprintf(stderr, "render_windows: keine Regeln im Fenster\n");
    return false;
  }
  bool ok = SaveImage(WithToolTip(*form, *werkstoff), folder, "regel_auswahl.png");
  ok &= SaveImage(WithPopup(*form, *werkstoff), folder, "regel_liste.png");
  masse->setText(QStringLiteral("6000"));
  ok &= SaveImage(WithToolTip(*form, *masse), folder, "regel_markiert.png");
  return ok;
}

// Conditions and locks (ui_conditions.dat): OBERFLAECHE's list once 1.4301 is picked above
// it, opened, the model's value first and marked; then ZEICHNUNGSNUMMER, locked while
// FREIGABE is YES, with its tooltip.
bool RenderConditions(const QDir& folder) {
  ProgramRun run(QStringLiteral("rules/ui_conditions.dat"),
                 QStringLiteral("rules/ui_conditions.inf"));
  run.Start();
  ClickWidget(Child<QPushButton>(QStringLiteral("FMain"), QStringLiteral("Hauptparameter")));
  const QString list = QStringLiteral("FHauptpar");
  QWidget* form = Form(list);
  auto* werkstoff = Child<QComboBox>(list, QStringLiteral("Tex(1)"));
  if (!form || !werkstoff) {
    std::fprintf(stderr, "render_windows: keine Bedingungen im Fenster\n");
    return false;
  }
  QTest::keyClick(werkstoff, Qt::Key_1);  // 1.4301
  auto* finish = Child<QComboBox>(list, QStringLiteral("Tex(2)"));
  auto* number = Child<QLineEdit>(list, QStringLiteral("Tex(6)"));
  if (!finish || !number) {
    std::fprintf(stderr, "render_windows: keine Bedingungen im Fenster\n");
    return false;
  }
  bool ok = SaveImage(WithPopup(*form, *finish), folder, "regel_bedingung.png");
  number->setFocus(Qt::TabFocusReason);
  ok &= SaveImage(WithToolTip(*form, *number), folder, "regel_gesperrt.png");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "Aufruf: render_windows <Zielordner> [<param.dat> <param.inf>]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(folder.path());

  bool ok = RenderRules(folder);
  ok &= RenderConditions(folder);
  const auto file = [&](int i, const char* fixture) {
    return argc == 4 ? QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath()
                     : QString::fromLatin1(fixture);
  };
  ProgramRun run(file(2, "qt_param.dat"), file(3, "qt_param.inf"));
  run.Start();
  const QString main = QStringLiteral("FMain");
  ok &= Save(Form(main), folder, "hauptmenue.png");

  const struct {
    const char* button;
    const char* window;
    const char* back;
    const char* file;
  } lists[] = {
      {"Hauptparameter", "FHauptpar", "M_zurück", "hauptparameter.png"},
      {"Zusatzparameter", "FZusatz", "M_zuruck", "zusatzparameter.png"},
      {"CSpezial", "Fspezial", "M_zuruck", "spezialparameter.png"},
  };
  for (const auto& list : lists) {
    ClickWidget(Child<QPushButton>(main, QString::fromUtf8(list.button)));
    const QString window = QString::fromUtf8(list.window);
    ok &= Save(Form(window), folder, list.file);
    ok &= ClickMenu(window, QString::fromUtf8(list.back));
  }

  // The designer's aids in the main parameters: a marked value (a decimal comma typed into
  // MASSE, row 4), where a value came from (WERKSTOFF, row 3), and the search.
  {
    const QString list = QStringLiteral("FHauptpar");
    ClickWidget(Child<QPushButton>(main, QStringLiteral("Hauptparameter")));
    QWidget* form = Form(list);
    auto* masse = Child<QLineEdit>(list, QStringLiteral("Tex(4)"));
    auto* werkstoff = Child<QLineEdit>(list, QStringLiteral("Tex(3)"));
    ok &= form && masse && werkstoff;
    if (ok) {
      const QString listed = masse->text();
      masse->setText(QString(listed).replace('.', ','));
      ok &= SaveImage(WithToolTip(*form, *masse), folder, "wert_markiert.png");
      ok &= SaveImage(WithToolTip(*form, *werkstoff), folder, "wert_herkunft.png");
      BoxAnswerer search({{Answer::Ok, QStringLiteral("ober")}});
      search.onBox = [&](QWidget& box) {
        if (auto* edit = box.findChild<QLineEdit*>()) edit->setText(QStringLiteral("ober"));
        ok &= Save(&box, folder, "suchen.png");
      };
      QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
      ok &= search.Seen().size() == 1;
      masse->setText(listed);
    }
    ok &= ClickMenu(list, QStringLiteral("M_zurück"));
  }

  // Both marks and the status line: MASSE "1,85" (a doubt), OBERFLAECHE with a ";" (refused,
  // focused); then the question before writing, with Stückzahl "2 Stück" from the
  // additional parameters.
  {
    const QString list = QStringLiteral("FHauptpar");
    ClickWidget(Child<QPushButton>(main, QStringLiteral("Hauptparameter")));
    QWidget* form = Form(list);
    auto* masse = Child<QLineEdit>(list, QStringLiteral("Tex(4)"));
    auto* surface = Child<QLineEdit>(list, QStringLiteral("Tex(5)"));
    ok &= form && masse && surface;
    if (ok) {
      const QString listed = surface->text();
      masse->setText(QString(masse->text()).replace('.', ','));
      surface->setText(listed + QStringLiteral("; poliert"));
      surface->setFocus();
      ok &= Save(form, folder, "marken_statuszeile.png");
      surface->setText(listed);
    }
    ok &= ClickMenu(list, QStringLiteral("M_zurück"));
    ClickWidget(Child<QPushButton>(main, QStringLiteral("Zusatzparameter")));
    if (auto* count = Child<QLineEdit>(QStringLiteral("FZusatz"), QStringLiteral("Tex(5)")))
      count->setText(QStringLiteral("2 Stück"));
    ok &= ClickMenu(QStringLiteral("FZusatz"), QStringLiteral("M_zuruck"));
    BoxAnswerer question({{Answer::No, {}}});
    question.onBox = [&](QWidget& box) { ok &= Save(&box, folder, "frage_vor_dem_schreiben.png"); };
    ClickWidget(Child(main, QStringLiteral("Setzen")));
    ok &= question.Seen().size() == 1 && question.Seen()[0].entries.size() == 2;
  }

  const char* boxFile = nullptr;
  BoxAnswerer boxes({{Answer::No, {}}, {Answer::Ok, {}}});
  boxes.onBox = [&](QWidget& box) { ok &= Save(&box, folder, boxFile); };
  boxFile = "abbruch_frage.png";
  ClickWidget(Child(main, QStringLiteral("Abbruch")));
  boxFile = "autorenhinweis.png";
  ClickWidget(Child(main, QStringLiteral("Label1")));
  ok &= boxes.Seen().size() == 2 && boxes.Unanswered() == 0;
  return ok ? 0 : 1;
}
