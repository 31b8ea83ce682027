#include "ui/qt/qt_toolkit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "error/user_error.h"
#include "ui/qt/qt_window.h"
#include "ui/toolkit/backend.h"

namespace paramkey::ui::qt {
namespace {

std::function<void(QDialog&)>& DialogHook() {
  static std::function<void(QDialog&)> hook;
  return hook;
}

// A title and a close box: a box is neither minimised nor maximised.
void RunHook(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  if (DialogHook()) DialogHook()(dialog);
}

// The icon keeps its 16 colours: an indexed image with the palette of the drawing.
QIcon MakeIcon() {
  const IconImage& icon = WindowIcon();
  QImage image(IconImage::kSize, IconImage::kSize, QImage::Format_Indexed8);
  image.setColorCount(16);
  for (int i = 0; i < 16; ++i)
    image.setColor(
        i, i == icon.transparentIndex ? qRgba(0, 0, 0, 0) : (0xFF000000u | icon.palette[i]));
  for (int y = 0; y < IconImage::kSize; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < IconImage::kSize; ++x) {
      const char c = icon.rows[y][x];
      line[x] = static_cast<uchar>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

// The out-of-memory box's sign, drawn here: the style's own comes from the desktop's icon
// theme, a search of thousands of files at every start for a box that is seldom shown.
QPixmap ErrorSign(const QWidget& box) {
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const qreal ratio = box.devicePixelRatioF();
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xC4, 0x1E, 0x1E));
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  painter.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
  const qreal a = size * 0.32, b = size * 0.68;
  painter.drawLine(QPointF(a, a), QPointF(b, b));
  painter.drawLine(QPointF(a, b), QPointF(b, a));
  return pixmap;
}

// Without a display Qt would abort inside the QApplication constructor; say it in words.
bool DisplayAvailable(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return true;
  return false;
#else
  (void)argc;
  (void)argv;
  return true;
#endif
}

// Qt ends the process with abort() (exit 134) and an English text when the display named
// cannot be reached, and with exit(1) and an English text when the display goes away under
// an open window. Its fatal
// message is the last thing that runs: say it in German and end with exit code 1, as
// without a display. Start-up has removed the old mapkey file before the display is
// looked for; nothing has been written since.
struct MessageState {
  QtMessageHandler previous = nullptr;
  bool constructing = true;
  // What Qt says while the application is built: shown only if that succeeds, since a
  // failure is said in German below.
  std::vector<std::pair<QtMsgType, QString>> held;
};

MessageState& Messages() {
  static MessageState state;
  return state;
}

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const QtMessageHandler previous = Messages().previous;
  if (previous)
    previous(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  MessageState& state = Messages();
  // The xcb backend warns with these words and then calls exit(1) itself.
  const bool connectionLost = text.contains(QLatin1String("X11 connection broke"));
  if (type != QtFatalMsg && !connectionLost) {
    if (state.constructing)
      state.held.emplace_back(type, text);
    else
      Pass(type, context, text);
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  // Piece by piece: GCC 12's release build takes a chain of "literal" + std::string for an
  // overlapping copy.
  std::string message =
      state.constructing ? "paramkey: Die Anzeige" : "paramkey: Die Verbindung zur Anzeige";
  if (!display.isEmpty()) {
    message += ' ';
    message += error::Quoted(display.toStdString());
  }
  message += state.constructing
                 ? " ist nicht erreichbar, die Fenster können nicht geöffnet werden. Bitte "
                   "paramkey in einer grafischen Sitzung starten oder mit --batch aufrufen.\n"
                 : " ist abgebrochen; paramkey wurde beendet, ohne die Mapkey-Datei zu "
                   "schreiben. Die Änderungen dieses Laufs sind verloren.\n";
  std::fputs(message.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

// Debian's qt6-translations-l10n, the system's Qt's own; installed before any widget is
// built. Without the file Qt's texts stay English, which is no reason not to start.
std::unique_ptr<QTranslator> LoadQtTexts() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}
// Enter on an entry opens it; a plain list view would pass the key on to the dialog,
// whose default button is Zurück.
class EntryList final : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(int row)> onOpen;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
      event->accept();
      if (onOpen) onOpen(currentRow());
      return;
    }
    QListWidget::keyPressEvent(event);
  }
};

}  // namespace

void SetDialogHook(std::function<void(QDialog&)> hook) {
  DialogHook() = std::move(hook);
}

QtToolkit::QtToolkit(std::unique_ptr<QApplication> ownedApp, std::u16string title)
    : ownedApp_(std::move(ownedApp)),
      qtTexts_(LoadQtTexts()),
      title_(QString::fromStdU16String(title)),
      icon_(MakeIcon()) {
  // The program ends only through EndProgram; every window may be hidden in between.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(icon_);
  // Tab, a click or SetFocus: the focused text box of a scrolling list comes into view.
  focusWatch_ =
      QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* /*old*/, QWidget* now) {
        if (!now) return;
        if (auto* form = dynamic_cast<FormWidget*>(now->window()))
          form->Owner().ScrollIntoView(now);
      });
}

QtToolkit::~QtToolkit() {
  outOfMemoryBox_.reset();
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  QObject::disconnect(focusWatch_);
  // Every widget deleted with events still queued for it makes Qt search the whole queue;
  // delivered first, thousands of rows go in linear time. No handler runs any more.
  StopEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DestroyWindows();
}

std::unique_ptr<WindowState> QtToolkit::NewWindow(const WindowDesign& design,
                                                  WindowHandler& handler) {
  return std::make_unique<QtWindow>(*this, design, handler);
}

QWidget* QtToolkit::DialogParent() const {
  auto* window = static_cast<QtWindow*>(VisibleWindow());
  return window ? window->Form() : nullptr;
}

MessageAnswer QtToolkit::MessageBox(const std::u16string& prompt, MessageButtons buttons) {
  const bool yesNo = buttons != MessageButtons::Ok;
  QMessageBox box(QMessageBox::NoIcon, title_, QString::fromStdU16String(prompt),
                  QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);  // a writer's message may hold "<" or "&"
  // Buttons of our own words: a standard one would look for its icon in the desktop's theme
  // first, thousands of files before the box shows.
  QPushButton* yes = nullptr;
  if (yesNo) {
    yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(buttons == MessageButtons::YesNo ? yes : no);
    box.setEscapeButton(no);
  } else {
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
  }
  RunHook(box);
  box.exec();
  if (!yesNo) return MessageAnswer::Ok;
  return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtToolkit::PrepareBox(const std::u16string& prompt) {
  outOfMemoryBox_ = std::make_unique<QMessageBox>(
      QMessageBox::NoIcon, title_, QString::fromStdU16String(prompt), QMessageBox::NoButton);
  outOfMemoryBox_->setIconPixmap(ErrorSign(*outOfMemoryBox_));
  outOfMemoryBox_->setTextFormat(Qt::PlainText);
  QPushButton* ok = outOfMemoryBox_->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  outOfMemoryBox_->setDefaultButton(ok);
  outOfMemoryBox_->setEscapeButton(ok);
  outOfMemoryBox_->ensurePolished();
  outOfMemoryBox_->adjustSize();
}

// Over the visible window like every box, and given back afterwards: the box outlives it.
void QtToolkit::ShowPreparedBox(const std::u16string& /*prompt*/) {
  QMessageBox& box = *outOfMemoryBox_;
  box.setParent(DialogParent(), box.windowFlags());
  RunHook(box);
  box.exec();
  box.setParent(nullptr, box.windowFlags());
}

std::u16string QtToolkit::InputBox(const std::u16string& prompt, const std::u16string& title,
                                   const std::u16string& defaultText) {
  QInputDialog box(DialogParent());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(QString::fromStdU16String(title));
  box.setLabelText(QString::fromStdU16String(prompt));
  box.setTextValue(QString::fromStdU16String(defaultText));
  box.setOkButtonText(QStringLiteral("OK"));
  box.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (auto* edit = box.findChild<QLineEdit*>()) edit->setMaxLength(1 << 24);
  RunHook(box);
  if (box.exec() != QDialog::Accepted) return {};
  return box.textValue().toStdU16String();
}

QuestionAnswer QtToolkit::AskBeforeWriting(const std::u16string& prompt,
                                           const std::vector<QuestionEntry>& entries) {
  QDialog box(DialogParent());
  box.setObjectName(QStringLiteral("Frage"));
  box.setWindowTitle(title_);
  auto* layout = new QVBoxLayout(&box);
  auto* text = new QLabel(QString::fromStdU16String(prompt), &box);
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* list = new EntryList(&box);
  list->setObjectName(QStringLiteral("Werte"));
  list->setAccessibleName(QStringLiteral("Markierte Werte"));
  for (const QuestionEntry& entry : entries) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(QuestionLine(entry)), list);
    item->setToolTip(QString::fromStdU16String(entry.reason));
  }
  list->setCurrentRow(0);
  text->setBuddy(list);
  // Wide enough for a caption, a value and a short reason; longer lines scroll sideways.
  list->setMinimumSize(
      list->fontMetrics().averageCharWidth() * 90,
      list->sizeHintForRow(0) * static_cast<int>(std::min<size_t>(entries.size(), 8)) +
          2 * list->frameWidth() + 4);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(&box);
  // Nothing can be written while a value is refused: writing anyway is not offered.
  QPushButton* write = nullptr;
  if (!AnyRefused(entries)) {
    write =
        buttons->addButton(QString::fromStdU16String(kQuestionWrite), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("Schreiben"));
    write->setAutoDefault(false);
  }
  QPushButton* back =
      buttons->addButton(QString::fromStdU16String(kQuestionBack), QDialogButtonBox::RejectRole);
  back->setObjectName(QStringLiteral("Zurueck"));
  back->setDefault(true);
  layout->addWidget(buttons);

  QuestionAnswer answer;
  const auto open = [&](int row) {
    if (row < 0) return;
    answer = {QuestionChoice::Open, static_cast<size_t>(row)};
    box.done(QDialog::Accepted);
  };
  list->onOpen = open;
  QObject::connect(list, &QListWidget::itemDoubleClicked, &box,
                   [&](QListWidgetItem* item) { open(list->row(item)); });
  if (write)
    QObject::connect(write, &QPushButton::clicked, &box, [&] {
      answer = {QuestionChoice::Write, 0};
      box.done(QDialog::Accepted);
    });
  QObject::connect(back, &QPushButton::clicked, &box, [&] { box.reject(); });
  list->setFocus();
  RunHook(box);
  box.exec();
  return answer;  // Back unless an entry or "Trotzdem schreiben" said otherwise
}

void QtToolkit::RunLoop() {
  QApplication::exec();
}

void QtToolkit::QuitLoop(int exitCode) {
  QCoreApplication::exit(exitCode);
}

}  // namespace paramkey::ui::qt

namespace paramkey::ui {

std::unique_ptr<Toolkit> CreateToolkit(int& argc, char** argv, const std::u16string& title) {
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    if (!qt::DisplayAvailable(argc, argv)) {
      std::fputs(
          "paramkey: Es ist kein Bildschirm erreichbar (weder DISPLAY noch WAYLAND_DISPLAY ist "
          "gesetzt). Bitte paramkey in einer grafischen Sitzung starten oder mit --batch "
          "aufrufen.\n",
          stderr);
      return nullptr;
    }
    qt::MessageState& messages = qt::Messages();
    messages.previous = qInstallMessageHandler(qt::OnQtMessage);
    app = std::make_unique<QApplication>(argc, argv);
    messages.constructing = false;
    const QMessageLogContext context;
    for (const auto& [type, text] : messages.held) qt::Pass(type, context, text);
    messages.held.clear();
  }
  return std::make_unique<qt::QtToolkit>(std::move(app), title);
}

}  // namespace paramkey::ui
