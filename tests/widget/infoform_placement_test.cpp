// Where the About window first shows: centred by the work area's size alone, by the outer
// size the window manager's frame gives it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "infoform_fixture.h"

namespace picker::testing {
namespace {

// The test's screen is a work area of 1000 x 700 whose corner lies at (300, 200)
// (tests/support/offscreen-work-area.json): the window is placed by the area's size alone,
// as if its corner were at (0, 0).
TEST_F(InfoFormTest, CentredByTheWorkAreasSizeAlone) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(300, 200, 1000, 700));
  Open();
  const QSize outer = form->frameGeometry().size();
  EXPECT_EQ(form->pos(), QPoint((1000 - outer.width()) / 2, (700 - outer.height()) / 2));

  // A window wider and taller than the work area lands left of and above its corner.
  QWidget big;
  big.resize(1007, 709);
  FakeFrames noFrame;
  CenterOnWorkArea(&big, noFrame);
  EXPECT_EQ(big.pos(), QPoint(-3, -4));
}

TEST_F(InfoFormTest, CentredByTheFrameTheWindowManagerTells) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  form.resize(241, 225);
  // Frame 1 left, 3 right, 20 top, 2 bottom: the outer size is 245 x 247, and the
  // client area lies 1 right of and 20 below the frame's corner.
  FakeFrames frames;
  frames.extents = FrameExtents{1, 3, 20, 2};
  CenterOnWorkArea(&form, frames);
  EXPECT_EQ(form.geometry().topLeft(),
            QPoint((available.width() - 245) / 2 + 1, (available.height() - 247) / 2 + 20));
  EXPECT_EQ(form.size(), QSize(241, 225));
}

}  // namespace
}  // namespace picker::testing
