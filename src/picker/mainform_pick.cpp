// The swatch as an eyedropper (left button) and the opener of the copy menu (right button).
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <exception>
#include <functional>

#include "colour/colortexts.h"
#include "picker/loupecontroller.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/desktopcolours.h"
#include "widgets/programfile.h"

namespace picker {

namespace {

constexpr int kMenuTextMargin = 5;

// The cursor of the whole application, set rather than stacked: a press that is never
// followed by its release cannot leave a cross-hair behind for good.
void SetScreenCursor(Qt::CursorShape shape) {
  if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(shape);
  } else {
    QGuiApplication::setOverrideCursor(shape);
  }
}

void SetDefaultScreenCursor() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// The caption as shown: each "&" marker removed and the character after it kept, so
// "&&" leaves one "&"; a marker at the very end goes as well.
QString StripHotkey(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size()) break;
    text += caption[i];
  }
  return text;
}

// A caption that the menu shows exactly as `text` ("&" would mark a hot key).
QString CaptionOf(const std::string& text) {
  return QString::fromStdString(text).replace('&', QStringLiteral("&&"));
}

// Hands the measuring and painting of the copy menu's items to the main window.
class CopyMenuStyle : public QProxyStyle {
 public:
  explicit CopyMenuStyle(TMainForm& form) : form_(form) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const QSize proposal = QProxyStyle::sizeFromContents(type, option, size, widget);
    QAction* item = type == CT_MenuItem ? ItemOf(option, widget) : nullptr;
    if (!item) return proposal;
    int width = proposal.width();
    int height = proposal.height();
    form_.PMenu06MeasureItem(item, widget, width, height);
    return {width, height};
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QAction* item = element == CE_MenuItem ? ItemOf(option, widget) : nullptr;
    if (!item) return QProxyStyle::drawControl(element, option, painter, widget);
    form_.PMenu06DrawItem(item, *painter, option->rect, option->state & State_Selected);
  }

 private:
  // The menu's item that an option describes; the items differ in their captions.
  static QAction* ItemOf(const QStyleOption* option, const QWidget* widget) {
    const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menuItem || !menu || menuItem->menuItemType != QStyleOptionMenuItem::Normal) {
      return nullptr;
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == menuItem->text) return action;
    }
    return nullptr;
  }

  TMainForm& form_;
};

// On Wayland the open menu's surface holds the keyboard, and the toolkit destroys it before
// it reports the chosen item. KWin moves the keyboard back to the main window only some time
// later and drops a clipboard offered in between, by a client that holds no keyboard: an
// item chosen with a key is copied while the menu still holds the keyboard. A click's
// choice, and every choice under X11, is copied once the menu has closed.
class KeyChoiceCopy : public QObject {
 public:
  KeyChoiceCopy(QMenu& menu, bool watch, std::function<void(QAction*)> copy)
      : menu_(menu), copy_(std::move(copy)) {
    if (watch) menu_.installEventFilter(this);
  }
  ~KeyChoiceCopy() override { menu_.removeEventFilter(this); }

  // The item copied already, if any; rethrows what that copy threw.
  QAction* Copied() const {
    if (failure_) std::rethrow_exception(failure_);
    return copied_;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &menu_ || event->type() != QEvent::KeyPress || copied_ || failure_) {
      return false;
    }
    QAction* item = menu_.activeAction();
    if (!item || !item->isEnabled() || item->isSeparator() || item->menu() ||
        !Chooses(static_cast<QKeyEvent*>(event)->key())) {
      return false;
    }
    // The menu goes on to close and report the item; a failure waits until it has.
    try {
      copy_(item);
      copied_ = item;
    } catch (...) {
      failure_ = std::current_exception();
    }
    return false;
  }

 private:
  // The keys with which the menu triggers its current item.
  bool Chooses(int key) const {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) return true;
    return key == Qt::Key_Space &&
           menu_.style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, &menu_);
  }

  QMenu& menu_;
  std::function<void(QAction*)> copy_;
  QAction* copied_ = nullptr;
  std::exception_ptr failure_;
};

}  // namespace

void TMainForm::CreateCopyMenu() {
  PMenuText = new QMenu(this);
  PMenuText->setObjectName("PMenuText");
  // Created after the menu and owned by it: it outlives every paint of the menu.
  auto* style = new CopyMenuStyle(*this);
  style->setParent(PMenuText);
  PMenuText->setStyle(style);
  QAction** items[] = {&PMenu01, &PMenu02, &PMenu03, &PMenu04, &PMenu05, &PMenu06};
  for (int i = 0; i < 6; ++i) {
    *items[i] = PMenuText->addAction(QString());
    (*items[i])->setObjectName(QStringLiteral("PMenu0%1").arg(i + 1));
  }
}

void TMainForm::PnlColorMouseDown(ColorPanel*, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                  int x, int y) {
  if (button == Qt::LeftButton) {
    // The swatch keeps the pointer (the toolkit's implicit grab) until the release.
    SetScreenCursor(Qt::CrossCursor);
    aim_->DragStarted(shift);
  } else if (button == Qt::RightButton) {
    // The colour the decimal field shows, a system colour reference in the desktop's colour.
    const TColor color = DesktopRgb(state_.Word());
    const std::array<std::string, 6> texts = ColorToTexts(color);
    QAction* items[] = {PMenu01, PMenu02, PMenu03, PMenu04, PMenu05, PMenu06};
    for (std::size_t i = 0; i < texts.size(); ++i) items[i]->setText(CaptionOf(texts[i]));
    const QPoint at = mapToGlobal(PnlColor->pos() + QPoint(x, y));
    // The menu takes the pointer, and with it the release of a left button still held:
    // a pick under way ends here without reading, and its cross-hair goes.
    aim_->DragEnded();
    SetDefaultScreenCursor();
    // Chosen after the menu has closed, so that a failing copy unwinds no menu code.
    const KeyChoiceCopy early(*PMenuText, services_.clipboard.NeedsKeyboardToWrite(),
                              [this](QAction* item) { PMenu06Click(item); });
    QAction* chosen = PMenuText->exec(at);
    if (chosen && chosen != early.Copied()) PMenu06Click(chosen);
  }
}

void TMainForm::PnlColorMouseUp(ColorPanel*, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                                int) {
  if (button != Qt::LeftButton) return;
  aim_->DragEnded();
  SetDefaultScreenCursor();
  // Where the pointer is now: the release event's own point is of no use off the window.
  const QPoint at = services_.screen.CursorPos();
  // A failed read keeps the current colour rather than showing an invalid one.
  if (const std::optional<TColor> color = services_.screen.PixelAt(at)) {
    UpdateFromColor(*color);
    RepaintBoxes();
  }
}

void TMainForm::PnlColorMouseMove(ColorPanel*, Qt::KeyboardModifiers shift, int, int) {
  aim_->DragMoved(shift);
}

void TMainForm::PMenu06Click(QAction* sender) {
  services_.clipboard.SetText(StripHotkey(sender->text()).toStdString());
}

void TMainForm::PMenu06MeasureItem(QAction* sender, const QWidget* canvas, int& width, int&) {
  const QFontMetrics metrics(font(), canvas);
  const int measured = metrics.horizontalAdvance(StripHotkey(sender->text())) + kMenuTextMargin;
  if (measured > width) width = measured;
}

void TMainForm::PMenu06DrawItem(QAction* sender, QPainter& canvas, const QRect& rect,
                                bool selected) {
  const QPalette palette = QGuiApplication::palette();
  canvas.save();
  canvas.setFont(font());
  canvas.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Button));
  canvas.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
  canvas.drawText(rect.adjusted(kMenuTextMargin, 0, 0, 0),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  StripHotkey(sender->text()));
  canvas.restore();
}

void TMainForm::TellScreenUnreadable(const std::string& message) {
  QMessageBox::information(this, QString::fromStdString(ApplicationTitleText()),
                           QString::fromStdString(message));
}

}  // namespace picker
