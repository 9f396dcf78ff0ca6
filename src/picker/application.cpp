#include "picker/application.h"

#include <QMessageBox>
#include <exception>

#include "widgets/programfile.h"

namespace picker {

PickerApplication::PickerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PickerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(error.what());
  } catch (...) {
    ReportError("Unknown error");
  }
  return false;
}

void PickerApplication::ReportError(const std::string& message) {
  if (reporter_) {
    reporter_(message);
    return;
  }
  QMessageBox::critical(activeWindow(), QString::fromStdString(ApplicationTitleText()),
                        QString::fromStdString(message));
}

}  // namespace picker
