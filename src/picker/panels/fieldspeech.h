// What a screen reader hears of the numeric fields beyond what their interfaces tell: the
// number after a step or a clamp (once), and the current colour. Each field's description
// begins with the colour and is announced just before the field takes the focus, so that
// a screen reader speaks it fresh with the field; a moment after the last of a run of
// steps the colour is said once. Nothing is said for each key of a typed number.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace picker {

class Announcer;
class FieldsPanel;
class LabeledEdit;

class FieldSpeech : public QObject {
 public:
  FieldSpeech(FieldsPanel* panel, QList<LabeledEdit*> fields, Announcer& announcer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer colourTimer_;
  QPointer<LabeledEdit> stepped_;
};

// Makes the fields of a FieldsPanel spin buttons for assistive technology, their
// descriptions beginning with the panel's colour; once per program.
void InstallFieldAccessibility();

}  // namespace picker
