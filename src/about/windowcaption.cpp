#include "about/windowcaption.h"

#include <QWidget>

#include "about/core/caption.h"
#include "about/core/fileversion.h"
#include "base/programtitle.h"
#include "widgets/programfile.h"

namespace picker {

void SetWindowCaption(QWidget* form, const std::string& programPath) {
  form->setWindowTitle(QString::fromStdString(WindowCaption(ApplicationTitle(programPath),
                                                            FileVersionText(programPath),
                                                            form->objectName().toStdString())));
}

void SetWindowCaption(QWidget* form) {
  SetWindowCaption(form, ProgramPath());
}

}  // namespace picker
