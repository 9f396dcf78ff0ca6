#include "picker/panels/fieldspanel.h"

#include <optional>

#include "base/format.h"
#include "picker/core/fieldrules.h"
#include "picker/panels/fieldspeech.h"
#include "picker/widgets/colourswatch_accessible.h"
#include "picker/widgets/fieldframestyle.h"
#include "picker/widgets/keys.h"
#include "picker/widgets/labelededit.h"
#include "platform/services.h"

namespace picker {

namespace {

// The panel's place in the window: from the caption of H to the right edge of WORD.
constexpr QRect kPanelRect(72, 24, 141, 82);

struct FieldLayout {
  Field field;
  const char* objectName;
  const char* caption;
  int limit;
  const char* text;
  QRect geometry;  // in the window
  int captionWidth;
  const char* accessibleName;
  const char* range;
};

constexpr FieldLayout kFields[] = {
    {Field::H, "leH", "H", 360, "0", {83, 24, 33, 18}, 8, "Hue", "0 to 360 degrees"},
    {Field::S, "leS", "S", 100, "0", {131, 24, 33, 18}, 8, "Saturation", "0 to 100 percent"},
    {Field::V, "leV", "V", 100, "0", {179, 24, 33, 18}, 8, "Value", "0 to 100 percent"},
    {Field::R, "leR", "R", 255, "0", {83, 56, 33, 18}, 8, "Red", "0 to 255"},
    {Field::G, "leG", "G", 255, "0", {131, 56, 33, 18}, 8, "Green", "0 to 255"},
    {Field::B, "leB", "B", 255, "0", {179, 56, 33, 18}, 8, "Blue", "0 to 255"},
    {Field::Word,
     "leWord",
     "WORD",
     16777215,
     "16777215",
     {139, 88, 74, 18},
     32,
     "Colour value",
     "0 to 16777215: red plus 256 times green plus 65536 times blue"},
};

constexpr int kWordMaxLength = 8;

}  // namespace

FieldsPanel::FieldsPanel(const PickerState& state, Announcer& announcer, Clipboard& clipboard,
                         QWidget* window)
    : QWidget(window), state_(state) {
  // Before any field exists: an interface is made at a field's first event and kept.
  InstallFieldAccessibility();
  setObjectName("FieldsPanel");
  setGeometry(kPanelRect);
  auto* style = new FieldFrameStyle;
  style->setParent(this);
  for (const FieldLayout& f : kFields) {
    auto* field = new LabeledEdit(f.objectName, f.caption, f.limit, f.text, this);
    field->setStyle(style);
    const QRect at = f.geometry.translated(-kPanelRect.topLeft());
    field->Place(at.x(), at.y(), at.width(), at.height(), f.captionWidth);
    fields_[static_cast<std::size_t>(f.field)] = field;
    field->SetPasteReader([&clipboard](bool fromClipboard) {
      return clipboard.PasteText(fromClipboard ? PasteSource::kClipboard : PasteSource::kSelection);
    });
    connect(field, &LabeledEdit::changed, this, [this, at = f.field] { TakeEdit(at); });
    connect(field, &LabeledEdit::keyDown, this,
            [this](LabeledEdit* sender, int key, Qt::KeyboardModifiers) { Step(sender, key); });
  }
  FieldEdit(Field::Word)->SetUserMaxLength(kWordMaxLength);
  for (std::size_t i = 1; i < fields_.size(); ++i) setTabOrder(fields_[i - 1], fields_[i]);
  MakeAccessible(announcer);
}

LabeledEdit* FieldsPanel::FieldEdit(Field field) const {
  return fields_[static_cast<std::size_t>(field)];
}

void FieldsPanel::Show(const ShownColour& changed) {
  for (const FieldWrite& write : changed.Writes()) {
    SetEditTextSilently(*FieldEdit(write.field), write.text);
  }
}

void FieldsPanel::TakeEdit(Field at) {
  LabeledEdit& field = *FieldEdit(at);
  const std::string text = IntToStr(ClampedFieldValue(field.Text(), field.Tag()));
  SetEditTextSilently(field, text);
  emit edited(at, text);
}

void FieldsPanel::Step(LabeledEdit* field, int key) {
  const std::optional<FieldStep> step = FieldStepOfKey(key);
  if (!step) return;
  // The ordinary setter: a changed text is taken as an edit once, an unchanged one not.
  field->SetText(IntToStr(SteppedFieldValue(field->Text(), field->Tag(), *step)));
}

QString FieldsPanel::SpokenColour() const {
  return SpokenSwatchColour(state_.Colour());
}

void FieldsPanel::MakeAccessible(Announcer& announcer) {
  for (const FieldLayout& f : kFields) {
    LabeledEdit* field = FieldEdit(f.field);
    field->setAccessibleName(QString::fromUtf8(f.accessibleName));
    field->setAccessibleDescription(QString::fromUtf8(f.range));
  }
  new FieldSpeech(this, {fields_.begin(), fields_.end()}, announcer);
}

}  // namespace picker
