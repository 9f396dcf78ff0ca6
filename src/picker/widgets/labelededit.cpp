#include "labelededit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

namespace picker {

namespace {

// Refuses edits that would make the text longer than the limit. A validator applies to
// the user's edits only, unlike QLineEdit's own maximum length, which also cuts texts the
// program writes (a negative colour value is longer than eight characters).
class LengthValidator : public QValidator {
 public:
  LengthValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}
  State validate(QString& input, int&) const override {
    return input.size() <= maxLength_ ? Acceptable : Invalid;
  }

 private:
  int maxLength_;
};

}  // namespace

LabeledEdit::LabeledEdit(const QString& name, const QString& caption, int tag, const QString& text,
                         QWidget* parent)
    : QLineEdit(text, parent), label_(new QLabel(caption, parent)), tag_(tag) {
  setObjectName(name);
  label_->setObjectName(name + "Label");
  label_->setBuddy(this);
  setTextMargins(0, 0, 0, 0);
  // Numbers only: no input method composes text here.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

void LabeledEdit::Place(int left, int top, int width, int height, int labelWidth) {
  setGeometry(left, top, width, height);
  constexpr int kLabelHeight = 10, kSpacing = 3;
  label_->setGeometry(left - kSpacing - labelWidth, top + (height - kLabelHeight) / 2, labelWidth,
                      kLabelHeight);
}

void LabeledEdit::SetUserMaxLength(int length) {
  userMaxLength_ = length;
  setValidator(new LengthValidator(length, this));
}

std::string LabeledEdit::Text() const {
  return text().toStdString();
}

void LabeledEdit::SetText(const std::string& text) {
  const QString newText = QString::fromStdString(text);
  if (newText == QLineEdit::text()) return;
  setText(newText);
}

void LabeledEdit::keyPressEvent(QKeyEvent* event) {
  if (onKeyDown_) onKeyDown_(this, event->key(), event->modifiers());
  QLineEdit::keyPressEvent(event);
}

}  // namespace picker
