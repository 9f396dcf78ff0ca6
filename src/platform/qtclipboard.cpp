#include "platform/qtclipboard.h"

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

std::optional<std::string> QtClipboard::PasteText(PasteSource source) {
  if (readPaste_) return readPaste_(source);
  QClipboard* clipboard = QGuiApplication::clipboard();
  const bool selection = source == PasteSource::kSelection;
  if (!clipboard || (selection && !clipboard->supportsSelection())) return std::nullopt;
  const QString text = clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
  if (text.isEmpty()) return std::nullopt;
  return text.toStdString();
}

}  // namespace picker
