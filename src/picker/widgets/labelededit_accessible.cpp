#include "picker/widgets/labelededit_accessible.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "base/parse.h"
#include "picker/widgets/labelededit.h"

namespace picker {

LabeledEditAccessible::LabeledEditAccessible(LabeledEdit* field, Context context)
    : QAccessibleWidget(field, QAccessible::SpinBox), context_(std::move(context)) {}

LabeledEdit* LabeledEditAccessible::Field() const {
  return static_cast<LabeledEdit*>(widget());
}

QString LabeledEditAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      // Never the caption of the buddy label ("H"): the name says what the number is.
      return Field()->accessibleName();
    case QAccessible::Value:
      return Field()->text();
    case QAccessible::Description: {
      const QString context = context_ ? context_() : QString();
      const QString own = Field()->accessibleDescription();
      if (context.isEmpty()) return own;
      return own.isEmpty() ? context : context + QStringLiteral(". ") + own;
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

void LabeledEditAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
  Field()->setText(text);
}

QAccessible::State LabeledEditAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = !Field()->isReadOnly();
  s.selectableText = true;
  return s;
}

void* LabeledEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
      return static_cast<QAccessibleEditableTextInterface*>(this);
    case QAccessible::ValueInterface:
      return static_cast<QAccessibleValueInterface*>(this);
    default:
      return QAccessibleWidget::interface_cast(type);
  }
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> LabeledEditAccessible::relations(
    QAccessible::Relation match) const {
  // The caption ("H") labels the field on the screen; the name says it in words, and a
  // screen reader would speak both.
  auto found = QAccessibleWidget::relations(match);
  found.removeIf([](const auto& relation) { return relation.second & QAccessible::Label; });
  return found;
}

// The selection that a Tab into the field makes is not told: a screen reader would speak
// it with every Tab, and its end with every Tab out ("Text unselected").
void LabeledEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || selectionCount() == 0) return;
  *startOffset = Field()->selectionStart();
  *endOffset = Field()->selectionEnd();
}

int LabeledEditAccessible::selectionCount() const {
  return Field()->hasSelectedText() && !Field()->SelectionFromFocus() ? 1 : 0;
}

void LabeledEditAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void LabeledEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Field()->deselect();
}

void LabeledEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) Field()->setSelection(startOffset, endOffset - startOffset);
}

int LabeledEditAccessible::cursorPosition() const {
  return Field()->cursorPosition();
}

void LabeledEditAccessible::setCursorPosition(int position) {
  Field()->setCursorPosition(position);
}

QString LabeledEditAccessible::text(int startOffset, int endOffset) const {
  const QString all = Field()->text();
  if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
  if (startOffset < 0 || startOffset > endOffset) return {};
  return all.mid(startOffset, endOffset - startOffset);
}

int LabeledEditAccessible::characterCount() const {
  return static_cast<int>(Field()->text().size());
}

QRect LabeledEditAccessible::characterRect(int offset) const {
  // Where the field draws the character: its text area, left-aligned and not scrolled
  // (the numbers fit the fields).
  QStyleOptionFrame option;
  option.initFrom(Field());
  option.lineWidth = Field()->hasFrame() ? 1 : 0;
  const QRect area =
      Field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Field());
  const QString all = Field()->text();
  if (offset < 0 || offset >= all.size()) return {};
  const QFontMetrics metrics(Field()->font());
  const int left = area.left() + 2 + metrics.horizontalAdvance(all.left(offset));
  const QRect local(left, area.top(), metrics.horizontalAdvance(all.at(offset)), area.height());
  return QRect(Field()->mapToGlobal(local.topLeft()), local.size());
}

int LabeledEditAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Field()->mapFromGlobal(point);
  if (!Field()->rect().contains(local)) return -1;
  return Field()->cursorPositionAt(local);
}

void LabeledEditAccessible::scrollToSubstring(int startIndex, int) {
  Field()->setCursorPosition(startIndex);
}

QString LabeledEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

void LabeledEditAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void LabeledEditAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void LabeledEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  QString all = Field()->text();
  startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
  all.replace(startOffset, endOffset - startOffset, text);
  Field()->setText(all);
}

QVariant LabeledEditAccessible::currentValue() const {
  return QVariant::fromValue(static_cast<int>(StrToIntDef(Field()->Text(), 0)));
}

void LabeledEditAccessible::setCurrentValue(const QVariant& value) {
  // As if typed: the field's change handler keeps it within its limits.
  Field()->setText(QString::number(value.toLongLong()));
}

QVariant LabeledEditAccessible::maximumValue() const {
  return Field()->Tag();
}

QVariant LabeledEditAccessible::minimumValue() const {
  return 0;
}

QVariant LabeledEditAccessible::minimumStepSize() const {
  return 1;
}

void AnnounceFieldValue(LabeledEdit* field) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(field, static_cast<int>(StrToIntDef(field->Text(), 0)));
  QAccessible::updateAccessibility(&event);
}

void AnnounceFieldDescription(LabeledEdit* field) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(field, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace picker
