#include "windowcaption.h"

#include <QCoreApplication>
#include <QWidget>

#include "about/core/caption.h"
#include "about/core/fileversion.h"

namespace picker {

std::string ProgramPath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

std::string ApplicationTitleText() {
  return ApplicationTitle(ProgramPath());
}

void SetWindowCaption(QWidget* form) {
  const std::string path = ProgramPath();
  form->setWindowTitle(QString::fromStdString(WindowCaption(
      ApplicationTitle(path), FileVersionText(path), form->objectName().toStdString())));
}

}  // namespace picker
