#include "picker/panels/copymenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <exception>
#include <functional>

#include "platform/services.h"
#include "widgets/announcer.h"

namespace picker {

namespace {

constexpr int kMenuTextMargin = 5;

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

// Measures and paints the copy menu's items: the caption in the window's font, 5 pixels
// from the left and centred vertically, in the highlight colours when selected, else on
// the button face; an item is as wide as its caption and the margin, or the menu's
// proposal where that is wider.
class CopyMenuStyle : public QProxyStyle {
 public:
  explicit CopyMenuStyle(const CopyMenu& menu) : menu_(menu) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize proposal = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = ItemOption(type == CT_MenuItem, option);
    if (!item) return proposal;
    const QFontMetrics metrics(menu_.ItemFont(), widget);
    const int measured = metrics.horizontalAdvance(StripHotkey(item->text)) + kMenuTextMargin;
    if (measured > proposal.width()) proposal.setWidth(measured);
    return proposal;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = ItemOption(element == CE_MenuItem, option);
    if (!item) return QProxyStyle::drawControl(element, option, painter, widget);
    const bool selected = option->state & State_Selected;
    const QPalette palette = QGuiApplication::palette();
    painter->save();
    painter->setFont(menu_.ItemFont());
    painter->fillRect(option->rect, palette.color(selected ? QPalette::Highlight : QPalette::Button));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    painter->drawText(option->rect.adjusted(kMenuTextMargin, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      StripHotkey(item->text));
    painter->restore();
  }

 private:
  // The option of an ordinary item (no separator or heading), if `applies`.
  static const QStyleOptionMenuItem* ItemOption(bool applies, const QStyleOption* option) {
    const auto* item = applies ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr;
    return item && item->menuItemType == QStyleOptionMenuItem::Normal ? item : nullptr;
  }

  const CopyMenu& menu_;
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

CopyMenu::CopyMenu(Clipboard& clipboard, Announcer& announcer, QWidget* parent)
    : QMenu(parent), clipboard_(clipboard), announcer_(announcer), forms_(CopyForms()) {
  setObjectName("PMenuText");
  setAccessibleName(QStringLiteral("Copy"));
  // Made after the menu and owned by it: it outlives every paint of the menu.
  auto* style = new CopyMenuStyle(*this);
  style->setParent(this);
  setStyle(style);
  for (const ColourForm& form : forms_) {
    QAction* item = addAction(QString());
    item->setObjectName(QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())));
    items_.push_back(item);
  }
  // The menu shows no item as current when it opens: say what opened.
  connect(this, &QMenu::aboutToShow, &announcer_, [this] {
    QTimer::singleShot(0, &announcer_, [this] {
      announcer_.Say(QStringLiteral("Copy menu, %1 items; Down and Enter copy one")
                         .arg(static_cast<qsizetype>(items_.size())));
    });
  });
}

bool CopyMenu::Exec(QPoint at, TColor rgb) {
  itemFont_ = parentWidget() ? parentWidget()->font() : font();
  texts_.clear();
  for (std::size_t i = 0; i < forms_.size(); ++i) {
    texts_.push_back(forms_[i].text(rgb));
    items_[i]->setText(CaptionOf(texts_[i]));
  }
  const auto indexOf = [this](QAction* item) {
    return static_cast<std::size_t>(std::find(items_.begin(), items_.end(), item) - items_.begin());
  };
  // Chosen after the menu has closed, so that a failing copy unwinds no menu code.
  const KeyChoiceCopy early(*this, clipboard_.NeedsKeyboardToWrite(),
                            [this, &indexOf](QAction* item) { Copy(indexOf(item)); });
  QAction* chosen = exec(at);
  QAction* copiedEarly = early.Copied();
  if (!chosen && !copiedEarly) return false;
  if (chosen && chosen != copiedEarly) Copy(indexOf(chosen));
  const QString copied = QString::fromStdString(texts_[indexOf(chosen ? chosen : copiedEarly)]);
  // Told once the text is on the clipboard, after the menu's own words on closing.
  QTimer::singleShot(0, &announcer_, [this, copied] {
    announcer_.Say(QStringLiteral("Copied %1").arg(copied));
  });
  return true;
}

void CopyMenu::Copy(std::size_t item) {
  if (item >= texts_.size()) return;
  clipboard_.SetText(texts_[item]);
}

}  // namespace picker
