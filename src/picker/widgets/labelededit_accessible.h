// What assistive technology sees of a numeric field: a spin button named by its
// accessible name (Hue, Red, ...), not its one-letter caption; its number as its value,
// from 0 to the field's limit; its whole text through the text interfaces; and as its
// description a text the window supplies (the current colour) before the field's own
// (its range).
#pragma once

#include <QAccessibleWidget>
#include <functional>

namespace picker {

class LabeledEdit;

class LabeledEditAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface,
                              public QAccessibleValueInterface {
 public:
  using Context = std::function<QString()>;
  LabeledEditAccessible(LabeledEdit* field, Context context);

  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface: edits as typing makes them.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

  // QAccessibleValueInterface: the number, 0 to the field's limit, in steps of 1.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  LabeledEdit* Field() const;
  Context context_;
};

// Tells assistive technology that the field's number has changed where the user did not
// type it (a step of the arrow or page keys, a clamp to the limit): spoken once.
void AnnounceFieldValue(LabeledEdit* field);
// Tells assistive technology that the field's description has changed; a screen reader
// speaks it when the field has the focus.
void AnnounceFieldDescription(LabeledEdit* field);

}  // namespace picker
