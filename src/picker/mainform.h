// The picker's main window: it lays out its panels (the About link, the swatch, the
// fields, the PALLET check box, the hue-saturation strip and the palette), owns the
// picker state, and routes: a panel reports what the user set, the state takes it, and
// every panel shows the new state. Its own keys are Enter (the next field) and Esc.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "picker/core/pickerstate.h"
#include "picker/core/sessioncolours.h"
#include "platform/services.h"

class QCheckBox;

namespace picker {

class Announcer;
class FieldsPanel;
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
  void StartKeyboardPick(PickThen then);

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
  // Shows an update: the swatch, then the fields' texts, in order.
  void Show(const ShownColour& shown);
  // Paints the swatch and tells assistive technology, where its colour changed.
  void ShowSwatch();
  // A drag's move: the state follows at once, the screen at most once a frame.
  void MoveMarkers(double hueX, double satY, double valY);
  // Draws what the drag's moves since the last draw left, if anything: the boxes, the
  // swatch and the fields, all from the same state; the next frame's draw waits a frame.
  void DrawFrame();
  void ShowPalette(bool shown);
  // Moves the focus to the next control in tab order that takes the focus by keyboard,
  // wrapping from the last to the first.
  void FocusNextControl();

  Services& services_;
  PickerState state_;
  SessionColours session_;
  Announcer* announcer_;
  SwatchPanel* swatch_;
  FieldsPanel* fields_;
  QCheckBox* palletBox_;
  HueSatPanel* hueSat_;
  PalettePanel* palette_;
  bool boxesConfinable_ = false;
  // What a drag's last move leaves to be drawn at the next frame, and the swatch's
  // colour as last drawn.
  QTimer frame_;
  std::optional<ShownColour> undrawn_;
  TColor drawnSwatch_ = 0;
};

}  // namespace picker
