// The seven numeric fields H, S, V, R, G, B and WORD with their captions. Every change the
// user makes keeps the text a whole number within the field's limits and is reported as
// an edit of that field; the arrow and page keys step the number. The panel shows the
// texts an update wrote with silent writes, which report nothing. What a screen reader
// hears of the fields is the panel's too.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "picker/core/pickerstate.h"

namespace picker {

class Announcer;
class Clipboard;
class LabeledEdit;

class FieldsPanel : public QWidget {
  Q_OBJECT

 public:
  // `state` is read for the colour the fields' descriptions speak; `announcer` speaks
  // steps and clamps; `clipboard` brings what a paste into a field inserts.
  FieldsPanel(const PickerState& state, Announcer& announcer, Clipboard& clipboard,
              QWidget* window);

  // Writes the texts of an update, in order, without reporting them as edits; a field
  // that already shows its text is not written.
  void Show(const ShownColour& changed);
  // The current colour in the swatch's words ("#FF8000, near dark orange"), with which
  // each field's description begins.
  QString SpokenColour() const;

 signals:
  // The user changed a field: its text, a whole number within the field's limits.
  void edited(Field field, const std::string& text);

 private:
  LabeledEdit* FieldEdit(Field field) const;
  void TakeEdit(Field field);
  void Step(LabeledEdit* field, int key);
  void MakeAccessible(Announcer& announcer);

  const PickerState& state_;
  std::array<LabeledEdit*, kFieldCount> fields_{};
};

}  // namespace picker
