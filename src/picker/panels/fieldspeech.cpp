#include "picker/panels/fieldspeech.h"

#include <QAccessible>
#include <QKeyEvent>

#include "base/parse.h"
#include "picker/panels/fieldspanel.h"
#include "picker/widgets/keys.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/labelededit_accessible.h"
#include "widgets/accessiblefactory.h"
#include "widgets/announcer.h"

namespace picker {

namespace {

// How long after the last step of a field its colour is spoken: a run of steps speaks
// each number, and the colour once, where the user stops.
constexpr int kColourAfterStepsMs = 600;

// A typed number beyond the field's limits becomes the limit: say the number it became.
// The program's own silent writes are no user's edits.
void SpeakClamp(LabeledEdit* field, const QString& typed) {
  if (field->WritingSilently() || !field->hasFocus()) return;
  if (StrToIntDef(typed.toStdString(), 0) != StrToIntDef(field->Text(), 0)) {
    AnnounceFieldValue(field);
  }
}

QAccessibleInterface* FieldAccessibleFactory(const QString&, QObject* object) {
  auto* field = qobject_cast<LabeledEdit*>(object);
  auto* panel = field ? qobject_cast<FieldsPanel*>(field->parentWidget()) : nullptr;
  if (!panel) return nullptr;
  return new LabeledEditAccessible(field, [panel] { return panel->SpokenColour(); });
}

}  // namespace

void InstallFieldAccessibility() {
  InstallAccessibleFactory(FieldAccessibleFactory);
}

FieldSpeech::FieldSpeech(FieldsPanel* panel, QList<LabeledEdit*> fields, Announcer& announcer)
    : QObject(panel) {
  colourTimer_.setSingleShot(true);
  colourTimer_.setInterval(kColourAfterStepsMs);
  connect(&colourTimer_, &QTimer::timeout, this, [this, panel, &announcer] {
    if (stepped_ && stepped_->hasFocus()) announcer.Say(panel->SpokenColour());
  });
  for (LabeledEdit* field : fields) {
    field->installEventFilter(this);
    // Runs after the panel's own change handler: a clamp has rewritten the text by then.
    connect(field, &QLineEdit::textChanged, this,
            [field](const QString& typed) { SpeakClamp(field, typed); });
  }
}

bool FieldSpeech::eventFilter(QObject* watched, QEvent* event) {
  // Also sees the events of a field being destroyed, which is a field no more.
  auto* field = qobject_cast<LabeledEdit*>(watched);
  if (!field) return false;
  if (event->type() == QEvent::FocusIn) {
    // The focus is told here, before the field's own focus handling moves its caret and
    // selects its text: a screen reader that hears of the caret first takes the field as
    // focused without a word (Orca does) and then ignores the focus.
    AnnounceFieldDescription(field);
    QAccessibleEvent focus(field, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  } else if (event->type() == QEvent::KeyPress &&
             FieldStepOfKey(static_cast<QKeyEvent*>(event)->key())) {
    // The step happens in the field's own key handling, after this filter.
    QTimer::singleShot(0, this, [this, field, before = field->text()] {
      if (field->text() == before) return;
      AnnounceFieldValue(field);
      stepped_ = field;
      colourTimer_.start();
    });
  }
  return false;
}

}  // namespace picker
