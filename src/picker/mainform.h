// The picker's main window: it lays out its panels (the About link, the swatch, the
// fields, the PALLET check box, the hue-saturation strip and the palette), owns the
// picker state, and routes: a panel reports what the user set, the state takes it, and
// every panel shows the new state. Its own keys are Enter (the next field) and Esc.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "picker/core/pickerstate.h"
#include "picker/core/sessioncolours.h"
#include "platform/services.h"

class QCheckBox;

namespace picker {

class Announcer;
class ClientArea;
class FieldsPanel;
class FrameDraw;
class HueSatPanel;
class PalettePanel;
class SwatchPanel;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 220;
  static constexpr int kCompactHeight = 106;  // down to the row of WORD and the check box
  static constexpr int kFullHeight = 258;     // the whole client area, palette included

  explicit TMainForm(Services& services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // What a pick started from outside the window (a desktop action) does with its colour.
  enum class PickThen { kTake, kTakeAndCopyHex };
  // Starts the pick from the keyboard, as Ctrl+Shift+P does: the colour taken becomes the
  // current one, and with kTakeAndCopyHex is also copied as #rrggbb. Nothing while a pick
  // is under way. Throws picker::Exception as Ctrl+Shift+P's pick does.
  void StartKeyboardPick(PickThen then = PickThen::kTake);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where a colour that is taken whole comes from.
  enum class ColourSource {
    kScreen,         // a pick from the screen: the eyedropper, the keyboard, the portal
    kPaletteSweep,   // a cell that a drag across the palette passes
    kPalette,        // the cell a click, a drag's release or a key settles on
    kSessionColour,  // one of this session's colours, from the longer copy menu
  };

  void CreatePanels();
  void CreatePalletBox();
  void WirePanels();
  // The one way a whole colour becomes the current one, whatever the route: the state
  // takes it, every panel shows it, and it joins the session's colours (not each cell
  // that a drag across the palette passes).
  void TakeColour(TColor colour, ColourSource source);
  // A drag's latest move: the markers of the field or the bar, or a palette cell passed.
  struct DragUpdate {
    bool markers;
    double hueX, satY, valY;
    TColor colour;
    bool operator==(const DragUpdate&) const = default;
  };

  // Takes and shows what a drag left undrawn, before an update that is shown at once.
  void SettleDrag();
  // A drag's move (in the field, the bar or across the palette): the state takes it and
  // the screen shows it at most once a frame, the latest move only.
  void ShowPaced(const DragUpdate& update);
  // Takes and shows what a drag left undrawn, if anything.
  void ShowUndrawn();
  // Shows the state to every panel, always in this order: the field and the bar, the
  // swatch, then the fields' texts `changed` holds, in their order. The palette is told
  // nothing: its grid keeps its own current cell.
  void Show(const ShownColour& changed);
  void ShowPalette(bool shown);
  // Moves the focus to the next control in tab order that takes the focus by keyboard,
  // wrapping from the last to the first.
  void FocusNextControl();

  Services& services_;
  // The controls' parent: the window, or the area below a title bar of its own.
  std::unique_ptr<ClientArea> client_;
  PickerState state_;
  SessionColours session_;
  Announcer* announcer_;
  SwatchPanel* swatch_;
  FieldsPanel* fields_;
  QCheckBox* palletBox_;
  HueSatPanel* hueSat_;
  PalettePanel* palette_;
  bool boxesConfinable_ = false;
  // What a drag's moves left to be drawn at the frame's end: the last one holds all, as
  // each writes every field.
  FrameDraw* frame_;
  std::optional<DragUpdate> undrawn_;
  // The drag's latest move, drawn or not: a move that changes nothing (along the bar,
  // within one value) costs no frame. Forgotten when the drag settles.
  std::optional<DragUpdate> lastMove_;
};

}  // namespace picker
