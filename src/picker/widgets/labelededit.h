// A single-line numeric field with a caption label on its left, as the main window's
// seven fields use. Its text setter writes nothing when the text is unchanged, so the
// caret stays where the user is typing; every change of the text, by the user or by
// the program, runs the attached change handler.
#pragma once

#include <QLineEdit>
#include <functional>

#include "picker/core/fields.h"

class QLabel;

namespace picker {

class LabeledEdit : public QLineEdit, public TextField {
  Q_OBJECT

 public:
  // Key handler that runs before the field's own key handling; it may not consume the key.
  using KeyHandler = std::function<void(LabeledEdit* sender, int key, Qt::KeyboardModifiers)>;

  LabeledEdit(const QString& name, const QString& caption, int tag, const QString& text,
              QWidget* parent);

  // Places the edit at (left, top) with the given size and its label on its left,
  // `labelWidth` wide and 10 high, 3 pixels away, centred vertically.
  void Place(int left, int top, int width, int height, int labelWidth);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  int Tag() const override { return tag_; }

  // Limits what the user can type or paste; the program's own writes are never cut.
  void SetUserMaxLength(int length);
  int UserMaxLength() const { return userMaxLength_; }
  // While true (the program's own writes, undo and redo), no length limit applies.
  bool WritesUnchecked() const { return writesUnchecked_; }
  // The text as it was before the edit now being made.
  const QString& TextBeforeEdit() const { return textBeforeEdit_; }

  // Whether the selection is the one a Tab into the field made (all of its text) and not
  // yet changed: the user did not select it.
  bool SelectionFromFocus() const { return selectionFromFocus_; }

  void SetOnKeyDown(KeyHandler handler) { onKeyDown_ = std::move(handler); }
  QLabel* EditLabel() const { return label_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QLabel* label_;
  int tag_;
  int userMaxLength_ = 32767;
  bool writesUnchecked_ = false;
  bool selectionFromFocus_ = false;
  QString textBeforeEdit_;
  KeyHandler onKeyDown_;
};

}  // namespace picker
