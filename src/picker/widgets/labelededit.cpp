#include "picker/widgets/labelededit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>

namespace picker {

namespace {

// Keeps the user's edits within the maximum length: an insertion is cut to the room left,
// so a paste that is too long keeps its start, and one into a full field inserts nothing. A
// validator applies to the user's edits only, unlike QLineEdit's own maximum length,
// which also cuts texts the program writes (a negative colour value is longer than eight
// characters); the field marks its own writes and its undo steps, which pass unchanged.
class LengthValidator : public QValidator {
 public:
  LengthValidator(const LabeledEdit& field, QObject* parent) : QValidator(parent), field_(field) {}
  State validate(QString& input, int& pos) const override {
    const qsizetype max = field_.UserMaxLength();
    if (input.size() <= max || field_.WritesUnchecked()) return Acceptable;
    // The edit replaced a part of the old text by what ends at the caret. What follows
    // the caret is the old text's end; the inserted characters start after the part
    // both texts share.
    const QString& before = field_.TextBeforeEdit();
    const qsizetype tail = input.size() - pos;
    qsizetype start = 0;
    while (start < pos && start < before.size() - tail && input[start] == before[start]) ++start;
    // Room for the insertion: what the limit leaves beside the kept old characters.
    // (A text the program wrote may already be over the limit: then nothing is inserted,
    // but a replaced selection still goes.)
    const qsizetype keep = std::max(start, max - tail);
    input.remove(keep, pos - keep);
    pos = static_cast<int>(keep);
    return input == before ? Invalid : Acceptable;
  }

 private:
  const LabeledEdit& field_;
};

// The middle button's release pastes the selection (X11's PRIMARY), read by the field's
// reader as the clipboard is (keyPressEvent).
class SelectionPaste : public QObject {
 public:
  explicit SelectionPaste(LabeledEdit* field) : QObject(field), field_(*field) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton || field_.isReadOnly() ||
        !QGuiApplication::clipboard()->supportsSelection()) {
      return false;
    }
    // As the toolkit does: the pressed point is the caret, the paste replaces no selection.
    field_.deselect();
    field_.PasteFrom(false);
    return true;
  }

 private:
  LabeledEdit& field_;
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
  textBeforeEdit_ = text;
  connect(this, &QLineEdit::selectionChanged, this, [this] { selectionFromFocus_ = false; });
  connect(this, &QLineEdit::textChanged, this, [this] {
    textBeforeEdit_ = QLineEdit::text();
    if (!silent_) emit changed(this);
  });
}

void LabeledEdit::Place(int left, int top, int width, int height, int labelWidth) {
  setGeometry(left, top, width, height);
  constexpr int kLabelHeight = 10, kSpacing = 3;
  label_->setGeometry(left - kSpacing - labelWidth, top + (height - kLabelHeight) / 2, labelWidth,
                      kLabelHeight);
}

void LabeledEdit::SetUserMaxLength(int length) {
  userMaxLength_ = length;
  setValidator(new LengthValidator(*this, this));
}

std::string LabeledEdit::Text() const {
  return text().toStdString();
}

void LabeledEdit::SetText(const std::string& text) {
  const QString newText = QString::fromStdString(text);
  if (newText == QLineEdit::text()) return;
  const QScopedValueRollback unchecked(writesUnchecked_, true);
  setText(newText);
}

void SetEditTextSilently(LabeledEdit& edit, const std::string& text) {
  const QScopedValueRollback silent(edit.silent_, true);
  edit.SetText(text);
}

void LabeledEdit::SetPasteReader(PasteReader reader) {
  if (!pasteReader_) installEventFilter(new SelectionPaste(this));
  pasteReader_ = std::move(reader);
}

void LabeledEdit::PasteFrom(bool clipboard) {
  const std::optional<std::string> text = pasteReader_ ? pasteReader_(clipboard) : std::nullopt;
  if (!text || text->empty()) return;
  insert(QString::fromStdString(*text));
}

void LabeledEdit::keyPressEvent(QKeyEvent* event) {
  emit keyDown(this, event->key(), event->modifiers());
  // The reader bounds the wait for another program's clipboard: the toolkit would hold
  // the window for it 15 s.
  if (event->matches(QKeySequence::Paste) && pasteReader_ && !isReadOnly()) {
    event->accept();
    PasteFrom(true);
    return;
  }
  // Undo and redo bring back texts the field held before, whatever their length.
  const bool restores = event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
  const QScopedValueRollback unchecked(writesUnchecked_, restores);
  QLineEdit::keyPressEvent(event);
}

void LabeledEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectionFromFocus_ = hasSelectedText();
}

}  // namespace picker
