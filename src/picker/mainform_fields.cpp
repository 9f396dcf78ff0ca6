// The seven numeric fields: every change keeps the text a whole number within the
// field's limits and brings the rest of the picker into step; the arrow and page keys
// step the number.
#include "base/format.h"
#include "base/parse.h"
#include "picker/mainform.h"
#include "picker/widgets/labelededit.h"

namespace picker {

void TMainForm::leHChange(LabeledEdit* sender) {
  std::int64_t n = StrToIntDef(sender->Text(), 0);
  if (n < 0) {
    n = 0;
  } else if (n > sender->Tag()) {
    n = sender->Tag();
  }
  SetEditTextSilently(*sender, IntToStr(n));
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
  const std::int64_t n = StrToIntDef(sender->Text(), 0);
  const std::int64_t tag = sender->Tag();
  std::int64_t stepped;
  switch (key) {
    case Qt::Key_PageUp:
      stepped = std::min(n + 10, tag);
      break;
    case Qt::Key_PageDown:
      stepped = std::max<std::int64_t>(n - 10, 0);
      break;
    case Qt::Key_Up:
      stepped = std::min(n + 1, tag);
      break;
    case Qt::Key_Down:
      stepped = std::max<std::int64_t>(n - 1, 0);
      break;
    default:
      return;
  }
  // The ordinary setter: a changed text runs leHChange once, an unchanged one nothing.
  sender->SetText(IntToStr(stepped));
}

}  // namespace picker
