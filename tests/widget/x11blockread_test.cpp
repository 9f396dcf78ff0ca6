// The loupe's block read from a real X server: a window of known pixels in a corner of
// the screen, and the block around the corner's pixel, whose part beyond the screen the
// server would refuse to send. At scale 1 (X11BlockReadTest) the toolkit's screen is the
// root window; at scale 1.5 (X11BlockReadScaledTest, run apart with QT_SCALE_FACTOR=1.5)
// it is one device pixel wider than the root, which the read must still stop at.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "colour/tcolor.h"
#include "platform/x11/x11connection.h"
#include "platform/x11/x11screenreader.h"

namespace picker {
namespace {

constexpr int kSide = 16;
constexpr int kRadius = 7;

// Each pixel its own colour: red from the column, green from the row.
TColor PatternAt(int column, int row) {
  return RgbColor(static_cast<std::uint8_t>(10 * column + 1),
                  static_cast<std::uint8_t>(10 * row + 1), 77);
}

class Pattern : public QWidget {
 public:
  explicit Pattern(QPoint corner)
      : QWidget(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint) {
    setGeometry(corner.x(), corner.y(), kSide, kSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        const TColor c = PatternAt(column, row);
        painter.fillRect(column, row, 1, 1, QColor(RedOf(c), GreenOf(c), BlueOf(c)));
      }
    }
  }
};

// The block around `centre` once the window at `corner` has been drawn, with the pixels
// off the screen as kNoPixel; the wait is for the server to have the window's pixels.
std::optional<PixelBlock> BlockOnceDrawn(QPoint corner, QPoint centre) {
  Pattern pattern(corner);
  pattern.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&pattern));
  const QPoint inside = centre - corner;
  std::optional<PixelBlock> block;
  const bool drawn = QTest::qWaitFor(
      [&] {
        block = X11ScreenReader::BlockAround(centre, kRadius);
        return block && block->Centre() == PatternAt(inside.x(), inside.y());
      },
      10000);
  EXPECT_TRUE(drawn) << "the window's pixels never reached the screen";
  return block;
}

TEST(X11BlockReadTest, BlockAtACornerHoldsTheScreensPixelsAndNothingBeyond) {
  ASSERT_TRUE(X11ScreenReader::Available()) << "no X server";
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  ASSERT_EQ(screen, QSize(1024, 768)) << "the test expects Xvfb's 1024x768 at scale 1";
  const QPoint last(screen.width() - 1, screen.height() - 1);
  struct Case {
    const char* name;
    QPoint corner;  // the pattern window's top-left
    QPoint centre;  // the block's centre: the screen's corner pixel
  };
  for (const Case& c : {Case{"top left", {0, 0}, {0, 0}},
                        Case{"bottom right", last - QPoint(kSide - 1, kSide - 1), last}}) {
    SCOPED_TRACE(c.name);
    const std::optional<PixelBlock> block = BlockOnceDrawn(c.corner, c.centre);
    ASSERT_TRUE(block.has_value()) << "the server gave no pixels";
    ASSERT_EQ(block->radius, kRadius);
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
      for (int dx = -kRadius; dx <= kRadius; ++dx) {
        const int x = c.centre.x() + dx, y = c.centre.y() + dy;
        const bool onScreen = x >= 0 && y >= 0 && x < screen.width() && y < screen.height();
        const TColor expected = onScreen ? PatternAt(x - c.corner.x(), y - c.corner.y()) : kNoPixel;
        EXPECT_EQ(block->At(dx, dy), expected) << "at " << dx << ", " << dy;
      }
    }
  }
}

// A window of one colour, placed in logical pixels.
class Flat : public QWidget {
 public:
  Flat(const QRect& geometry, TColor colour)
      : QWidget(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint),
        colour_(colour) {
    setGeometry(geometry);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(RedOf(colour_), GreenOf(colour_), BlueOf(colour_)));
  }

 private:
  TColor colour_;
};

TEST(X11BlockReadScaledTest, BlockAtTheCornerStopsAtTheRootWindow) {
  ASSERT_TRUE(X11ScreenReader::Available()) << "no X server";
  const xcb_screen_t* root = DefaultScreen(X11Connection());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(QSize(root->width_in_pixels, root->height_in_pixels), QSize(1024, 768))
      << "the test expects Xvfb's 1024x768";
  ASSERT_EQ(screen->devicePixelRatio(), 1.5) << "the test expects QT_SCALE_FACTOR=1.5";
  // 1024 / 1.5 rounds up to 683 logical pixels, 1024.5 device pixels: the toolkit's screen
  // holds one device column more than the root window.
  ASSERT_EQ(screen->geometry().size(), QSize(683, 512));

  // One colour over the whole corner, so that every device pixel of the block on the root
  // window has it whatever the scaled window's edges round to.
  const TColor colour = RgbColor(0x3C, 0x9A, 0x51);
  Flat flat(QRect(650, 480, 33, 32), colour);
  flat.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
  const QPoint corner(root->width_in_pixels - 1, root->height_in_pixels - 1);
  std::optional<PixelBlock> block;
  const bool read = QTest::qWaitFor(
      [&] {
        block = X11ScreenReader::BlockAround(corner, kRadius);
        return block && block->Centre() == colour;
      },
      10000);
  ASSERT_TRUE(read) << (block ? "the window's colour never reached the screen"
                              : "the server refused the block");
  for (int dy = -kRadius; dy <= kRadius; ++dy) {
    for (int dx = -kRadius; dx <= kRadius; ++dx) {
      const int x = corner.x() + dx, y = corner.y() + dy;
      const bool onRoot = x < root->width_in_pixels && y < root->height_in_pixels;
      EXPECT_EQ(block->At(dx, dy), onRoot ? colour : kNoPixel) << "at " << dx << ", " << dy;
    }
  }
}

}  // namespace
}  // namespace picker
