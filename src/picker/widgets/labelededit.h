// A single-line numeric field with a caption label on its left, as the main window's
// seven fields use. Its text setter writes nothing when the text is unchanged, so the
// caret stays where the user is typing; every change of the text, by the user or by
// the program, emits `changed`, except the silent writes of SetEditTextSilently.
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace picker {

class LabeledEdit : public QLineEdit {
  Q_OBJECT

 public:
  LabeledEdit(const QString& name, const QString& caption, int tag, const QString& text,
              QWidget* parent);

  // Places the edit at (left, top) with the given size and its label on its left,
  // `labelWidth` wide and 10 high, 3 pixels away, centred vertically.
  void Place(int left, int top, int width, int height, int labelWidth);

  std::string Text() const;
  // Writes nothing when the text is unchanged; otherwise replaces it and emits `changed`.
  void SetText(const std::string& text);
  // The largest number the field takes.
  int Tag() const { return tag_; }

  // Reads a paste's text: `true` for the clipboard (Ctrl+V, Shift+Insert), `false` for the
  // selection (the middle button). Nothing read, nothing changes. Unset, the toolkit pastes.
  using PasteReader = std::function<std::optional<std::string>(bool clipboard)>;
  void SetPasteReader(PasteReader reader);
  // Pastes what the reader brings where the toolkit's paste would put it.
  void PasteFrom(bool clipboard);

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
  // While the program writes the text silently (SetEditTextSilently).
  bool WritingSilently() const { return silent_; }

 signals:
  // The text has changed, by the user or by the program's ordinary writes.
  void changed(LabeledEdit* sender);
  // A key was pressed in the field; emitted before the field's own key handling, which
  // always follows.
  void keyDown(LabeledEdit* sender, int key, Qt::KeyboardModifiers shift);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QLabel* label_;
  int tag_;
  int userMaxLength_ = 32767;
  bool writesUnchecked_ = false;
  bool silent_ = false;
  bool selectionFromFocus_ = false;
  QString textBeforeEdit_;
  PasteReader pasteReader_;

  friend void SetEditTextSilently(LabeledEdit& edit, const std::string& text);
};

// Writes a field's text without emitting `changed`, so that the program's own writes
// never start another update. An unchanged text is not written at all.
void SetEditTextSilently(LabeledEdit& edit, const std::string& text);

}  // namespace picker
