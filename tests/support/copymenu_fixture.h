// The main window with its copy menu: the items by the names of their forms, a right
// press that runs a check while the menu is open, the keys that choose an item, and the
// options with which the menu describes an item to its style.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPalette>
#include <QStyleOptionMenuItem>
#include <functional>
#include <optional>
#include <string>

#include "colour/colortexts.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {

// The copy menu's items are named after the forms they copy, in menu order.
inline const char* const kFormNames[] = {"Channels",           "Colour constant", "RGB call",
                                         "TColor constructor", "TColor cast",     "HTML colour"};
inline const std::string kMenuNotice = "Copy menu, 6 items; Down and Enter copy one";

class CopyMenuTest : public MainFormTest {
 protected:
  // Colours that differ from each other and from the style's own menu colours.
  void UseDistinctPalette() {
    saved_ = QGuiApplication::palette();
    QPalette palette = *saved_;
    palette.setColor(QPalette::Button, QColor(0xC0, 0xE0, 0xD0));
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x10, 0x40));
    palette.setColor(QPalette::Highlight, QColor(0x10, 0x50, 0xA0));
    palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xF0, 0x80));
    QApplication::setPalette(palette);
  }
  void TearDown() override {
    MainFormTest::TearDown();
    if (saved_) QApplication::setPalette(*saved_);
  }
  std::optional<QPalette> saved_;

  // The items, in menu order.
  std::vector<QAction*> Items() const {
    std::vector<QAction*> items;
    for (const char* name : kFormNames) items.push_back(CopyItem(name));
    return items;
  }
  Texts Captions() const {
    Texts texts;
    for (QAction* item : Items()) texts.push_back(item->text().toStdString());
    return texts;
  }
  // A right press on the swatch at `at`; `onMenu` runs while the menu is open. Returns
  // whether the menu opened.
  bool RightPress(const std::function<void(QMenu*)>& onMenu, QPoint at = QPoint(10, 12)) {
    const bool opened =
        WhileShown<QMenu>([&] { QTest::mousePress(Swatch(), Qt::RightButton, {}, at); }, onMenu);
    QTest::mouseRelease(Swatch(), Qt::RightButton, {}, at);
    return opened;
  }
  static void Close(QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }
  // Chooses the item at `index` (0-based) with the keyboard.
  static std::function<void(QMenu*)> Choose(int index) {
    return [index](QMenu* menu) {
      for (int i = 0; i <= index; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    };
  }
  static Texts TextsOf(TColor color) {
    const auto texts = ColorToTexts(color);
    return Texts(texts.begin(), texts.end());
  }
  // An ordinary item with `caption`, as the menu describes it to its style.
  QStyleOptionMenuItem ItemOption(const QString& caption, QRect rect, bool selected) const {
    QStyleOptionMenuItem option;
    option.initFrom(CopyMenu());
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = caption;
    option.rect = rect;
    option.font = CopyMenu()->font();
    option.fontMetrics = QFontMetrics(option.font);
    if (selected) option.state |= QStyle::State_Selected;
    return option;
  }
  int TextWidth(const QString& text) const {
    return QFontMetrics(form->font()).horizontalAdvance(text);
  }
};

}  // namespace picker::testing
