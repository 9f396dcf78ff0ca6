// The least a Qt Widgets window of the picker's kind costs on this system: the compact
// window's controls (seven line edits with their labels, a sunken frame, a check box and a
// top label) at the same places, in a 220 x 106 window with the same flags, font and
// start-up settings, and nothing else. startup.py starts it beside the picker: whatever
// the picker spends beyond it is the picker's own.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  window.setWindowTitle("qt_floor");
  QFont font("OCR B");
  font.setPixelSize(11);
  font.setBold(true);
  window.setFont(font);
  window.setFixedSize(220, 106);

  auto* top = new QLabel("https://picker.github.io/", &window);
  top->setGeometry(0, 0, 220, 15);
  top->setAlignment(Qt::AlignCenter);
  auto* swatch = new QFrame(&window);
  swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  swatch->setGeometry(8, 24, 57, 57);
  struct Field {
    const char* caption;
    const char* text;
    int x, y, width, labelWidth;
  };
  const Field fields[] = {{"H", "0", 83, 24, 33, 8},
                          {"S", "0", 131, 24, 33, 8},
                          {"V", "0", 179, 24, 33, 8},
                          {"R", "0", 83, 56, 33, 8},
                          {"G", "0", 131, 56, 33, 8},
                          {"B", "0", 179, 56, 33, 8},
                          {"WORD", "16777215", 139, 88, 74, 32}};
  for (const Field& f : fields) {
    auto* edit = new QLineEdit(f.text, &window);
    edit->setGeometry(f.x, f.y, f.width, 18);
    auto* label = new QLabel(f.caption, &window);
    label->setGeometry(f.x - 3 - f.labelWidth, f.y + 4, f.labelWidth, 10);
    label->setBuddy(edit);
  }
  auto* check = new QCheckBox("PALLET", &window);
  check->setGeometry(8, 88, 73, 17);

  window.show();
  return app.exec();
}
