#include "qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "base/errors.h"

namespace picker {

void QtClipboard::SetText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) throw Exception("Cannot open clipboard");
  clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
  if (tookEffect_ && !tookEffect_()) throw Exception("Cannot open clipboard");
}

}  // namespace picker
