// The seven numeric fields H, S, V, R, G, B and WORD with their captions. Every change the
// user makes keeps the text a whole number within the field's limits and is reported as
// an edit of its group (H, S and V; R, G and B; or WORD); the arrow and page keys step
// the number. The panel shows what the picker state makes of an edit with silent writes,
// which report nothing. What a screen reader hears of the fields is the panel's too.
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

  // Writes the texts of an update, in order, without reporting them as edits.
  void Show(const ShownColour& shown);
  // The current colour in the swatch's words ("#FF8000, near dark orange"), with which
  // each field's description begins.
  QString SpokenColour() const;

 signals:
  // The user changed H, S or V (the three texts as they now stand).
  void hsvEdited(const std::string& h, const std::string& s, const std::string& v);
  // The user changed R, G or B.
  void rgbEdited(const std::string& r, const std::string& g, const std::string& b);
  // The user changed WORD.
  void wordEdited(const std::string& word);

 private:
  LabeledEdit* FieldEdit(Field field) const;
  void TakeEdit(LabeledEdit* field);
  void Step(LabeledEdit* field, int key);
  void MakeAccessible(Announcer& announcer);

  const PickerState& state_;
  std::array<LabeledEdit*, kFieldCount> fields_{};
};

}  // namespace picker
