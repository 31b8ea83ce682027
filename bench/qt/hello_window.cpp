// The least Qt program with a window, the anchor of the program's start: an application, a
// window with a title and a line of text, shown; it runs until it is ended.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Hallo"));
  window.setWindowTitle(QStringLiteral("paramkey"));
  window.resize(390, 400);
  window.show();
  return QApplication::exec();
}
