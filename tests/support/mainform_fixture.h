// A shown main window over fake services, with helpers that find its controls by their
// object names and read it as a user or assistive technology would: the fields' texts,
// the swatch's colour and name, the boxes' descriptions, the last notice, pixels. Tests
// drive it through input events on the controls, never through the window's own code.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "picker/mainform.h"
#include "picker/screenpick.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "support/fake_services.h"
#include "widgets/announcer.h"

namespace picker::testing {

// The object of type T named `name` under `parent`; throws, failing the test, when there
// is none.
template <typename T>
T* Named(const QObject* parent, const QString& name) {
  T* found = parent->findChild<T*>(name);
  if (!found) throw std::logic_error("no object named " + name.toStdString());
  return found;
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainForm>(fakes.services);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { form.reset(); }

  // The controls, by their object names.
  LabeledEdit* Edit(const char* name) const { return Named<LabeledEdit>(form.get(), name); }
  ColourSwatch* Swatch() const { return Named<ColourSwatch>(form.get(), "PnlColor"); }
  PaintBox* Box(const char* name) const { return Named<PaintBox>(form.get(), name); }
  PaletteGrid* Grid() const { return Named<PaletteGrid>(form.get(), "SG"); }
  QCheckBox* PalletBox() const { return Named<QCheckBox>(form.get(), "CboxShowPallet"); }
  QMenu* CopyMenu() const { return Named<QMenu>(form.get(), "PMenuText"); }
  // The copy menu's item for the form of that name (colour/colourforms.h).
  QAction* CopyItem(const char* formName) const { return Named<QAction>(CopyMenu(), formName); }
  Announcer* Notices() const { return Named<Announcer>(form.get(), QString()); }
  // The last text the window's notices gave assistive technology.
  std::string Announced() const { return Notices()->Text().toStdString(); }

  std::vector<LabeledEdit*> Fields() const {
    std::vector<LabeledEdit*> fields;
    for (const char* name : {"leH", "leS", "leV", "leR", "leG", "leB", "leWord"}) {
      fields.push_back(Edit(name));
    }
    return fields;
  }
  // The seven field texts, H S V R G B WORD.
  std::vector<std::string> FieldTexts() const {
    std::vector<std::string> texts;
    for (LabeledEdit* f : Fields()) texts.push_back(f->Text());
    return texts;
  }
  // The swatch's colour (all 32 bits).
  TColor SwatchColour() const { return Swatch()->Colour(); }
  // What assistive technology reads as `object`'s description.
  static QString DescriptionOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
  }
  // The hue-saturation field's and the value bar's markers as assistive technology hears
  // them ("hue 30 degrees, saturation 100 percent", "value 100 percent").
  std::string FieldMarker() const { return DescriptionOf(Box("pbHS")).toStdString(); }
  std::string BarMarker() const { return DescriptionOf(Box("pbV")).toStdString(); }

  // Takes `colour` from the screen as a user does, by a left click on the swatch, and
  // leaves the fake screen as it found it.
  void TakeFromScreen(TColor colour) {
    const std::optional<TColor> pixel = fakes.screen.pixel;
    const std::size_t reads = fakes.screen.readAt.size();
    fakes.screen.pixel = colour;
    QTest::mouseClick(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
    fakes.screen.pixel = pixel;
    fakes.screen.readAt.resize(reads);
  }

  // A move with no button held, as the toolkit hands it to the widget under the pointer.
  // (It drops such moves for a widget that does not track the mouse.)
  static void Hover(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget->hasMouseTracking()) << "such a move would never reach the widget";
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // A mouse event as the toolkit hands it to `widget`: `button` is the one that changed,
  // `held` those held after it.
  static void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
  }
  void ShowPalette() {
    if (!PalletBox()->isChecked()) PalletBox()->click();
  }

  FakeServices fakes;
  std::unique_ptr<TMainForm> form;
};

using Texts = std::vector<std::string>;

}  // namespace picker::testing
