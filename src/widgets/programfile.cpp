#include "widgets/programfile.h"

#include <QCoreApplication>

#include "base/programtitle.h"

namespace picker {

std::string ProgramPath() {
  return QCoreApplication::applicationFilePath().toStdString();
}

std::string ApplicationTitleText() {
  return ApplicationTitle(ProgramPath());
}

}  // namespace picker
