#include "widgets/clicklabel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace picker::testing {
namespace {

// What the platform delivers for a double click: press, release, double click, release
// (Qt Test's mouseDClick sends the double-click event alone).
void DoubleClick(QWidget& widget, Qt::MouseButton button) {
  QTest::mousePress(&widget, button);
  QTest::mouseRelease(&widget, button);
  QTest::mouseDClick(&widget, button);
  QTest::mouseRelease(&widget, button);
}

TEST(ClickLabelTest, ClicksAndDoubleClicks) {
  const struct {
    const char* name;
    std::function<void(ClickLabel&)> act;
    int clicks, doubleClicks;
  } cases[] = {
      {"LeftClick", [](ClickLabel& l) { QTest::mouseClick(&l, Qt::LeftButton); }, 1, 0},
      {"RightClick", [](ClickLabel& l) { QTest::mouseClick(&l, Qt::RightButton); }, 0, 0},
      // The second press of a double click is no second click.
      {"DoubleClick", [](ClickLabel& l) { DoubleClick(l, Qt::LeftButton); }, 1, 1},
      {"TwoDoubleClicks",
       [](ClickLabel& l) {
         DoubleClick(l, Qt::LeftButton);
         DoubleClick(l, Qt::LeftButton);
       },
       2, 2},
      {"RightDoubleClick", [](ClickLabel& l) { DoubleClick(l, Qt::RightButton); }, 0, 0},
      {"ReleasedOutside",
       [](ClickLabel& l) {
         QTest::mousePress(&l, Qt::LeftButton, Qt::NoModifier, {2, 2});
         QTest::mouseRelease(&l, Qt::LeftButton, Qt::NoModifier, {l.width() + 5, 2});
       },
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickLabel label(QStringLiteral("link"));
    label.resize(80, 20);
    QSignalSpy clicks(&label, &ClickLabel::clicked);
    QSignalSpy doubleClicks(&label, &ClickLabel::doubleClicked);
    c.act(label);
    EXPECT_EQ(clicks.count(), c.clicks);
    EXPECT_EQ(doubleClicks.count(), c.doubleClicks);
  }
}

}  // namespace
}  // namespace picker::testing
