#include "picker/panels/copymenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <exception>
#include <functional>

#include "picker/core/contrastchoices.h"
#include "picker/widgets/colourswatch_accessible.h"
#include "platform/services.h"
#include "widgets/announcer.h"
#include "widgets/qtcolour.h"

namespace picker {

namespace {

constexpr int kMenuTextMargin = 5;
// The side of the small swatch before a colour taken in this session.
constexpr int kSwatchSize = 12;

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
// from the left (after the small swatch of a colour taken) and centred vertically, in
// the highlight colours when selected, else on the button face; an item is as wide as its
// caption and the margin, or the menu's proposal where that is wider.
// Where an item's text starts: after its swatch, if it has one.
int TextLeft(const QStyleOptionMenuItem& item) {
  return item.icon.isNull() ? kMenuTextMargin : 2 * kMenuTextMargin + kSwatchSize;
}

class CopyMenuStyle : public QProxyStyle {
 public:
  explicit CopyMenuStyle(const CopyMenu& menu) : menu_(menu) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize proposal = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = ItemOption(type == CT_MenuItem, option);
    if (!item) return proposal;
    const QFontMetrics metrics(menu_.ItemFont(), widget);
    // The caption's width and one margin, and a taken colour's swatch with its own.
    const int measured = TextLeft(*item) + metrics.horizontalAdvance(StripHotkey(item->text));
    if (measured > proposal.width()) proposal.setWidth(measured);
    return proposal;
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = ItemOption(element == CE_MenuItem, option);
    if (!item) return QProxyStyle::drawControl(element, option, painter, widget);
    const bool selected = option->state & State_Selected;
    const QPalette palette = QGuiApplication::palette();
    const QPalette::ColorGroup group =
        option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
    painter->save();
    painter->setFont(menu_.ItemFont());
    painter->fillRect(option->rect,
                      palette.color(selected ? QPalette::Highlight : QPalette::Button));
    painter->setPen(
        palette.color(group, selected ? QPalette::HighlightedText : QPalette::WindowText));
    if (!item->icon.isNull()) {
      const QRect r = option->rect;
      item->icon.paint(painter,
                       QRect(r.left() + kMenuTextMargin, r.top() + (r.height() - kSwatchSize) / 2,
                             kSwatchSize, kSwatchSize));
    }
    painter->drawText(option->rect.adjusted(TextLeft(*item), 0, 0, 0),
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
    : QMenu(parent), clipboard_(clipboard), announcer_(announcer) {
  setObjectName("PMenuText");
  setAccessibleName(QStringLiteral("Copy"));
  // Made after the menu and owned by it: it outlives every paint of the menu.
  auto* style = new CopyMenuStyle(*this);
  style->setParent(this);
  setStyle(style);
}

void CopyMenu::Build(TColor rgb, const SessionColours* recent) {
  clear();
  forms_.clear();
  colours_.clear();
  const auto addForms = [this, rgb](std::span<const ColourForm> forms) {
    for (const ColourForm& form : forms) {
      std::string text = form.text(rgb);
      if (text.empty()) continue;
      QAction* item = addAction(CaptionOf(text));
      item->setObjectName(
          QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())));
      forms_.emplace_back(item, std::move(text));
    }
  };
  addForms(CopyForms());
  if (!recent) return;
  addSeparator();
  addForms(MoreForms());
  addSeparator();
  for (ContrastChoice& choice : ContrastChoices(rgb, ColourTakenBefore(*recent, rgb))) {
    QAction* item = addAction(CaptionOf(choice.caption));
    item->setObjectName(QString::fromStdString(choice.name));
    forms_.emplace_back(item, std::move(choice.copied));
  }
  addSeparator();
  QAction* heading = addAction(recent->Colours().empty() ? QStringLiteral("No colours taken yet")
                                                         : QStringLiteral("Colours taken:"));
  heading->setEnabled(false);
  for (const TColor colour : recent->Colours()) {
    QPixmap swatch(kSwatchSize, kSwatchSize);
    swatch.fill(QColorOf(colour));
    colours_.emplace_back(addAction(QIcon(swatch), SpokenSwatchColour(colour)), colour);
  }
}

const std::string* CopyMenu::TextOf(const QAction* item) const {
  for (const auto& [action, text] : forms_) {
    if (action == item) return &text;
  }
  return nullptr;
}

void CopyMenu::Copy(const QAction* item) {
  if (const std::string* text = TextOf(item)) clipboard_.SetText(*text);
}

void CopyMenu::CopyForm(const ColourForm& form, TColor rgb) {
  const std::string text = form.text(rgb);
  clipboard_.SetText(text);
  TellCopied(text);
}

void CopyMenu::TellCopied(const std::string& text) {
  // Told once the text is on the clipboard, after a closing menu's own words.
  QTimer::singleShot(0, &announcer_, [this, copied = QString::fromStdString(text)] {
    announcer_.Say(QStringLiteral("Copied %1").arg(copied));
  });
}

CopyMenu::Choice CopyMenu::Exec(QPoint at, TColor rgb, const SessionColours* recent) {
  itemFont_ = parentWidget() ? parentWidget()->font() : font();
  Build(rgb, recent);
  // The menu shows no item as current when it opens: say what opened, once it has.
  const QString opened = recent ? QStringLiteral(
                                      "Copy menu with more forms and the colours taken, %1 items; "
                                      "Down and Enter copy one")
                                      .arg(static_cast<qsizetype>(forms_.size() + colours_.size()))
                                : QStringLiteral("Copy menu, %1 items; Down and Enter copy one")
                                      .arg(static_cast<qsizetype>(forms_.size()));
  QTimer::singleShot(0, &announcer_, [this, opened] { announcer_.Say(opened); });
  // Chosen after the menu has closed, so that a failing copy unwinds no menu code.
  const KeyChoiceCopy early(*this, clipboard_.NeedsKeyboardToWrite(),
                            [this](QAction* item) { Copy(item); });
  QAction* chosen = exec(at);
  QAction* copiedEarly = early.Copied();
  if (copiedEarly) chosen = copiedEarly;
  if (!chosen) return {};
  if (const std::string* text = TextOf(chosen)) {
    if (chosen != copiedEarly) Copy(chosen);
    TellCopied(*text);
    return {Choice::Kind::kCopied, rgb};
  }
  for (const auto& [item, colour] : colours_) {
    if (item == chosen) return {Choice::Kind::kColour, colour};
  }
  return {};
}

}  // namespace picker
