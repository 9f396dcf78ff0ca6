// The seven numeric fields: every change keeps the text a whole number within the
// field's limits and brings the rest of the picker into step; the arrow and page keys
// step the number. The update routines show what the picker state makes of a source.
#include <optional>

#include "base/format.h"
#include "picker/core/fieldrules.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/labelededit.h"

namespace picker {

namespace {

std::optional<FieldStep> StepOfKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      return FieldStep::PageUp;
    case Qt::Key_PageDown:
      return FieldStep::PageDown;
    case Qt::Key_Up:
      return FieldStep::Up;
    case Qt::Key_Down:
      return FieldStep::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

LabeledEdit* TMainForm::FieldEdit(Field field) const {
  LabeledEdit* const fields[kFieldCount] = {leH, leS, leV, leR, leG, leB, leWord};
  return fields[static_cast<std::size_t>(field)];
}

void TMainForm::ShowColour(const ShownColour& shown) {
  PnlColor->SetColor(shown.swatch);
  for (const FieldWrite& write : shown.Writes()) {
    SetEditTextSilently(*FieldEdit(write.field), write.text);
  }
}

void TMainForm::UpdateFromHsvEdits() {
  ShowColour(state_.UpdateFromHsvEdits(leH->Text(), leS->Text(), leV->Text()));
}

void TMainForm::UpdateFromRgbEdits() {
  ShowColour(state_.UpdateFromRgbEdits(leR->Text(), leG->Text(), leB->Text()));
}

void TMainForm::UpdateFromWordEdit() {
  ShowColour(state_.UpdateFromWordEdit(leWord->Text()));
}

void TMainForm::UpdateFromColor(TColor color) {
  ShowColour(state_.UpdateFromColor(color));
}

void TMainForm::leHChange(LabeledEdit* sender) {
  SetEditTextSilently(*sender, IntToStr(ClampedFieldValue(sender->Text(), sender->Tag())));
  if (sender == leH || sender == leS || sender == leV) {
    UpdateFromHsvEdits();
  } else if (sender == leR || sender == leG || sender == leB) {
    UpdateFromRgbEdits();
  } else if (sender == leWord) {
    UpdateFromWordEdit();
  }
  RepaintBoxes();
}

void TMainForm::leHKeyDown(LabeledEdit* sender, int key, Qt::KeyboardModifiers) {
  const std::optional<FieldStep> step = StepOfKey(key);
  if (!step) return;
  // The ordinary setter: a changed text runs leHChange once, an unchanged one nothing.
  sender->SetText(IntToStr(SteppedFieldValue(sender->Text(), sender->Tag(), *step)));
}

}  // namespace picker
