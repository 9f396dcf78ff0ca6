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

TEST(ClickLabelTest, ADoubleClickIsOneClick) {
  const struct {
    const char* name;
    std::function<void(ClickLabel&)> act;
    int clicks;
  } cases[] = {
      {"LeftClick", [](ClickLabel& l) { QTest::mouseClick(&l, Qt::LeftButton); }, 1},
      {"RightClick", [](ClickLabel& l) { QTest::mouseClick(&l, Qt::RightButton); }, 0},
      // The second press of a double click is no second click.
      {"DoubleClick", [](ClickLabel& l) { DoubleClick(l, Qt::LeftButton); }, 1},
      {"TwoDoubleClicks",
       [](ClickLabel& l) {
         DoubleClick(l, Qt::LeftButton);
         DoubleClick(l, Qt::LeftButton);
       },
       2},
      {"RightDoubleClick", [](ClickLabel& l) { DoubleClick(l, Qt::RightButton); }, 0},
      {"ReleasedOutside",
       [](ClickLabel& l) {
         QTest::mousePress(&l, Qt::LeftButton, Qt::NoModifier, {2, 2});
         QTest::mouseRelease(&l, Qt::LeftButton, Qt::NoModifier, {l.width() + 5, 2});
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickLabel label(QStringLiteral("link"));
    label.resize(80, 20);
    QSignalSpy clicks(&label, &ClickLabel::clicked);
    c.act(label);
    EXPECT_EQ(clicks.count(), c.clicks);
  }
}

}  // namespace
}  // namespace picker::testing
