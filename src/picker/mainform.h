// The picker's main window: it lays out and names the controls, wires their signals to
// its handlers, and shows what the picker state and the pixel maths, which run without
// any widget, give.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "picker/core/huesat.h"
#include "picker/core/pickerstate.h"
#include "platform/services.h"

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPainter;

namespace picker {

class ClickLabel;
class ColorPanel;
class LabeledEdit;
class LoupeController;
class PaintBox;
class PaletteGrid;
struct GridDrawState;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 220;
  static constexpr int kCompactHeight = 106;  // down to the row of leWord and the check box
  static constexpr int kFullHeight = 258;     // the whole client area, palette included

  explicit TMainForm(Services& services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Controls, named as their object names.
  ClickLabel* Label1;
  ColorPanel* PnlColor;
  LabeledEdit* leH;
  LabeledEdit* leS;
  LabeledEdit* leV;
  LabeledEdit* leR;
  LabeledEdit* leG;
  LabeledEdit* leB;
  LabeledEdit* leWord;
  QCheckBox* CboxShowPallet;
  QFrame* Panel4;
  QFrame* Panel1;
  PaintBox* pbHS;
  QFrame* Panel2;
  PaintBox* pbV;
  PaletteGrid* SG;

  // The current colour and the marker positions, as the copy menu and assistive
  // technology read them.
  const PickerState& State() const { return state_; }

  // Four of the five update routines (a drag updates from the markers): each hands its
  // source to the picker state and shows what it returns, writing the fields silently.
  void UpdateFromHsvEdits();
  void UpdateFromRgbEdits();
  void UpdateFromWordEdit();
  void UpdateFromColor(TColor color);

  // Window events.
  void FormCreate();
  void FormDestroy();
  void FormKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
  void CboxShowPalletClick();
  void Label1Click();

  // The numeric fields.
  void leHChange(LabeledEdit* sender);
  void leHKeyDown(LabeledEdit* sender, int key, Qt::KeyboardModifiers shift);

  // The hue-saturation field and the value bar.
  // Made once, at the field's first paint.
  void BuildHueSatBitmap();
  void pbHSPaint(PaintBox* sender, QPainter& canvas);
  void pbVPaint(PaintBox* sender, QPainter& canvas);
  // A press in the field or the bar starts a drag and takes the pressed point as its first
  // move.
  void pbHSMouseDown(PaintBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
  void pbHSMouseMove(PaintBox* sender, Qt::KeyboardModifiers shift, int x, int y);
  void pbVMouseMove(PaintBox* sender, Qt::KeyboardModifiers shift, int x, int y);
  void pbHSMouseUp(PaintBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);
  // Redraws the field, then the bar, before returning.
  void RepaintBoxes();

  // The palette grid.
  void FillPalette();
  void SGDrawCell(PaletteGrid* sender, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                  GridDrawState state);
  void SGSelectCell(PaletteGrid* sender, int aCol, int aRow, bool& canSelect);
  void SGMouseDown(PaletteGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);
  void SGMouseUp(PaletteGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);

  // The swatch: left button picks a screen colour, right button opens the copy menu.
  void PnlColorMouseDown(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         int x, int y);
  void PnlColorMouseUp(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                       int x, int y);
  // A move during a left-button drag from the swatch: Shift shows the loupe.
  void PnlColorMouseMove(ColorPanel* sender, Qt::KeyboardModifiers shift, int x, int y);

  // The copy menu: six text forms of the colour in leWord; choosing one copies it.
  QMenu* PMenuText;
  QAction* PMenu01;
  QAction* PMenu02;
  QAction* PMenu03;
  QAction* PMenu04;
  QAction* PMenu05;
  QAction* PMenu06;
  // Puts the item's caption, without hot-key markers, on the clipboard.
  void PMenu06Click(QAction* sender);
  // Widens `width` (the menu's proposal) to the caption's width in the window's font plus
  // the 5-pixel margin; `height` stays.
  void PMenu06MeasureItem(QAction* sender, const QWidget* canvas, int& width, int& height);
  // Paints one item: its caption 5 pixels from the left, centred vertically, in the
  // highlight colours when `selected`, else on the button face.
  void PMenu06DrawItem(QAction* sender, QPainter& canvas, const QRect& rect, bool selected);
  // Opens the copy menu at the swatch, as a right click there does (the keyboard's and
  // assistive technology's way to it).
  void OpenCopyMenu();

  // Aiming the pick: the loupe with Shift during a drag, and the pick from the keyboard.
  LoupeController* Aim() const { return aim_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void WireEvents();
  // Sets the swatch and writes the fields' texts silently, in the order given.
  void ShowColour(const ShownColour& shown);
  LabeledEdit* FieldEdit(Field field) const;
  void CreateCopyMenu();
  // Moves the focus to the next control after the focused one in tab order that takes
  // the focus by keyboard, wrapping from the last to the first.
  void FocusNextControl();
  void TellScreenUnreadable(const std::string& message);
  // Names, descriptions and interfaces for assistive technology; the copy menu's key.
  void MakeAccessible();
  // Tells assistive technology that the markers of the field and the bar have moved.
  void AnnounceMarkers();
  // Tells assistive technology that the marker of `box` has moved.
  void AnnounceMarker(PaintBox* box);
  // The loupe, its steps and the keyboard pick; nothing of the loupe made yet.
  void MakeAimable();
  // Readies the field, the bar and the grid's cells for holding the pointer; once.
  void MakeBoxesConfinable();

  Services& services_;
  LoupeController* aim_ = nullptr;
  bool boxesConfinable_ = false;
  std::unique_ptr<Bgr24Image> FHueSatBitmap;
  // The field image in the screen's pixel format, converted once: painting it is then a
  // plain copy at every move of a drag.
  QImage hueSatScreenImage_;
  std::unique_ptr<Bgr24Image> FValueBitmap;
  PickerState state_;
  // A drag in the field or the bar is under way: from a press there to the release.
  bool FDragging = false;
};

// Draws the cross-hair centred on (x, y), cut off by the canvas's edges.
void DrawMarker(QPainter& canvas, int x, int y);
// Draws one 3-pixel-wide segment from (x, y) to (x + dx, y + dy).
void DrawSegment(QPainter& canvas, int x, int y, int dx, int dy);

}  // namespace picker
