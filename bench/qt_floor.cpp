// The least a Qt Widgets window costs on this system: one line edit in a window of the
// picker's size, with the picker's start-up settings. startup.py starts it beside the
// picker and xlogo to show how much of the picker's start-up time and memory is Qt's.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(220, 106);
  auto* edit = new QLineEdit("0", &window);
  edit->setGeometry(83, 24, 33, 18);
  window.show();
  return app.exec();
}
