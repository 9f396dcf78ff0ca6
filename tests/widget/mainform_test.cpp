#include <QCheckBox>
#include <QLabel>
#include <QScreen>

#include "picker/application.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "support/mainform_fixture.h"

namespace picker::testing {
namespace {

// A control's rectangle in the window's client area, whichever panel holds it.
QRect InWindow(const QWidget* control) {
  return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

TEST_F(MainFormTest, StartsCompactWithDesignedTextsAndNoUpdate) {
  EXPECT_EQ(form->objectName(), "MainForm");
  EXPECT_TRUE(form->windowTitle().endsWith(" - MainForm")) << form->windowTitle().toStdString();
  EXPECT_TRUE(form->windowTitle().contains(" Ver."));
  EXPECT_EQ(form->size(), QSize(220, 106));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());  // not resizable
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
  EXPECT_EQ(SwatchColour(), clBtnFace);
  // Both markers at the top: hue 0, saturation and value 100.
  EXPECT_EQ(FieldMarker(), "hue 0 degrees, saturation 100 percent");
  EXPECT_EQ(BarMarker(), "value 100 percent");
  EXPECT_EQ(QApplication::focusWidget(), Edit("leH"));
}

TEST_F(MainFormTest, StartColourIsPaintedInTheDesktopsButtonFace) {
  // Three different channels, so that a channel taken from the wrong place shows.
  const QPalette saved = QGuiApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Button, QColor(0x20, 0x60, 0xC0));
  QApplication::setPalette(palette);
  const QImage image = Swatch()->grab().toImage();
  QApplication::setPalette(saved);
  // Beside the caption, inside the frame.
  const QPoint inside = Swatch()->contentsRect().topLeft() + QPoint(2, 2);
  EXPECT_EQ(image.pixel(inside) & 0xFFFFFF, 0x2060C0u);
}

TEST_F(MainFormTest, ControlsAtTheirPlacesWithTheirLimits) {
  struct Case {
    const char* name;
    QRect geometry;
    int tag;
    const char* label;
  } cases[] = {
      {"leH", {83, 24, 33, 18}, 360, "H"},
      {"leS", {131, 24, 33, 18}, 100, "S"},
      {"leV", {179, 24, 33, 18}, 100, "V"},
      {"leR", {83, 56, 33, 18}, 255, "R"},
      {"leG", {131, 56, 33, 18}, 255, "G"},
      {"leB", {179, 56, 33, 18}, 255, "B"},
      {"leWord", {139, 88, 74, 18}, 16777215, "WORD"},
  };
  for (const Case& c : cases) {
    LabeledEdit* field = Edit(c.name);
    EXPECT_EQ(InWindow(field), c.geometry) << c.name;
    EXPECT_EQ(field->Tag(), c.tag) << c.name;
    QLabel* label = Named<QLabel>(form.get(), QString(c.name) + "Label");
    EXPECT_EQ(label->text(), c.label) << c.name;
    EXPECT_EQ(InWindow(label).right() + 1 + 3, c.geometry.left()) << c.name;
  }
  EXPECT_EQ(Edit("leWord")->UserMaxLength(), 8);
  // Each in the window's client area.
  struct Place {
    const char* name;
    QRect geometry;
  } places[] = {{"Label1", {0, 0, 220, 15}},
                {"PnlColor", {8, 24, 57, 57}},
                {"CboxShowPallet", {8, 88, 73, 17}},
                {"Panel4", {0, 112, 220, 104}},
                {"Panel1", {1, 113, 182, 102}},
                {"pbHS", {2, 114, 180, 100}},
                {"Panel2", {193, 113, 26, 102}},
                {"pbV", {194, 114, 24, 100}},
                {"SG", {0, 218, 220, 40}}};
  for (const Place& p : places) {
    EXPECT_EQ(InWindow(Named<QWidget>(form.get(), p.name)), p.geometry) << p.name;
  }
}

TEST(MainFormPlacementTest, CentredOnTheDesktopByItsFrame) {
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  FakeServices fakes;
  // The window manager tells a frame of 1 left, 3 right, 20 top and 2 bottom: the outer
  // size is 224 x 128, and the client area lies 1 right of and 20 below its corner.
  fakes.frames.extents = FrameExtents{1, 3, 20, 2};
  TMainForm form(fakes.services);
  ASSERT_EQ(fakes.frames.asked, std::vector<QWidget*>{&form});
  EXPECT_EQ(form.geometry(), QRect(desktop.left() + (desktop.width() - 224) / 2 + 1,
                                   desktop.top() + (desktop.height() - 128) / 2 + 20, 220, 106));
}

TEST_F(MainFormTest, PalletSwitchesBetweenCompactAndFullKeepingTheCorner) {
  const QPoint corner = form->pos();
  QTest::mouseClick(PalletBox(), Qt::LeftButton);
  EXPECT_EQ(form->size(), QSize(220, 258));
  EXPECT_EQ(form->pos(), corner);
  QTest::mouseClick(PalletBox(), Qt::LeftButton);
  EXPECT_EQ(form->size(), QSize(220, 106));
  PalletBox()->setFocus();
  QTest::keyClick(PalletBox(), Qt::Key_Space);
  EXPECT_EQ(form->size(), QSize(220, 258));
}

TEST_F(MainFormTest, BoxesGetTheirOwnWindowsWhenTheFullWindowFirstShows) {
  // The pointer is held in the field, the bar and the grid's cells, which takes a window of
  // their own on X; the compact window shows none of them and makes none.
  const std::vector<QWidget*> boxes = {Box("pbHS"), Box("pbV"), Grid()->CellArea()};
  for (QWidget* box : boxes) EXPECT_FALSE(box->internalWinId()) << box->objectName().toStdString();
  QTest::mouseClick(PalletBox(), Qt::LeftButton);
  for (QWidget* box : boxes) {
    EXPECT_TRUE(box->internalWinId()) << box->objectName().toStdString();
    // Directly in the top-level window: nested native windows would each round the offset.
    EXPECT_FALSE(box->parentWidget()->internalWinId()) << box->objectName().toStdString();
  }
}

TEST_F(MainFormTest, EnterMovesFocusAlongTheTabOrderAndWraps) {
  QWidget* order[] = {Edit("leH"), Edit("leS"),    Edit("leV"), Edit("leR"), Edit("leG"),
                      Edit("leB"), Edit("leWord"), PalletBox(), Edit("leH")};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return,
                    i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
  }
  EXPECT_EQ(QApplication::focusWidget(), Edit("leH"));
  // Enter changes no text.
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
}

TEST_F(MainFormTest, EnterOnTheGridGoesToTheCheckBoxAndTabSkipsTheGrid) {
  QTest::mouseClick(PalletBox(), Qt::LeftButton);  // full window: the grid shows
  QTest::mouseClick(Grid()->CellArea(), Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
  QTest::keyClick(Grid(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), PalletBox());
  // Enter, then Space: the check box switches the window back to compact.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(PalletBox()->isChecked());
  EXPECT_EQ(Edit("leH")->Text(), "0");
  // Tab never lands on the grid.
  QTest::mouseClick(PalletBox(), Qt::LeftButton);
  Edit("leWord")->setFocus();
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(Grid())) << i;
  }
}

TEST_F(MainFormTest, EscClosesFromAnyControl) {
  for (QWidget* w : std::initializer_list<QWidget*>{Edit("leS"), PalletBox()}) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(MainFormTest, ErrorEscapingAHandlerIsReportedAndTheProgramGoesOn) {
  std::vector<std::string> reported;
  auto* app = static_cast<PickerApplication*>(qApp);
  app->SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
  // Another program holds the pointer: the pick from the keyboard cannot start, and says
  // so by an exception out of the shortcut's handler.
  fakes.pickPointer.holdable = false;
  Edit("leR")->setFocus();
  QTest::keyClick(Edit("leR"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  app->SetErrorReporter(nullptr);
  ASSERT_EQ(reported, (std::vector<std::string>{kPointerHeldText}));
  // The window still answers.
  QTest::keyClick(Edit("leR"), Qt::Key_5);
  EXPECT_EQ(Edit("leR")->Text(), "5");
  EXPECT_EQ(SwatchColour(), 5);
  QTest::keyClick(Edit("leR"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Edit("leG"));
}

}  // namespace
}  // namespace picker::testing
