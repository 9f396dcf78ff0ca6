// The main window for assistive technology and the keyboard: a window role, the fields
// as spin buttons with names, ranges and the current colour, the markers of the field
// and the bar spoken, the controls the compact window cuts off heard as not showing, a
// key that opens the copy menu and one that opens the About window.
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "base/parse.h"
#include "colour/spokencolour.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/colorpanel_accessible.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/labelededit_accessible.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "picker/widgets/palettegrid_accessible.h"
#include "picker/widgets/windowclipping.h"
#include "widgets/announcer.h"
#include "widgets/clicklabel.h"
#include "widgets/clicklabel_accessible.h"

namespace picker {

namespace {

// Not one of a line edit's own keys (its edit menu opens with the menu key or Shift+F10).
const QKeySequence kCopyMenuKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
// The program's only help: the About window, which a click on the address also opens.
const QKeySequence kAboutKey(Qt::Key_F1);
// How long after the last step of a field its colour is spoken: a run of steps speaks
// each number, and the colour once, where the user stops.
constexpr int kColourAfterStepsMs = 600;
// How long a notice waits for the screen reader's own word on a change (a check box's
// "checked"), which would otherwise cut the notice short.
constexpr int kAfterOwnWordMs = 400;

TMainForm* FormOf(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget ? qobject_cast<TMainForm*>(widget->window()) : nullptr;
}

// A control of the main window that the compact window may cut off.
class MainFormPartAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (ClippedByWindow(widget())) s.invisible = s.offscreen = true;
    return s;
  }
};

// The hue-saturation field or the value bar: its marker as its description.
class MarkerBoxAccessible : public MainFormPartAccessible {
 public:
  MarkerBoxAccessible(PaintBox* box, TMainForm* form)
      : MainFormPartAccessible(box, QAccessible::Canvas), form_(form) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description) return MainFormPartAccessible::text(t);
    const PickerState& state = form_->State();
    if (widget() == form_->pbHS) {
      return QString::fromStdString(SpokenHueSaturation(state.HueX() * 2, 100 - state.SatY()));
    }
    return QString::fromStdString(SpokenValue(100 - state.ValY()));
  }

 private:
  TMainForm* form_;
};

QAccessibleInterface* MainFormAccessibleFactory(const QString&, QObject* object) {
  if (auto* form = qobject_cast<TMainForm*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  TMainForm* form = FormOf(object);
  if (!form) return nullptr;
  if (auto* box = qobject_cast<PaintBox*>(object)) return new MarkerBoxAccessible(box, form);
  if (auto* field = qobject_cast<LabeledEdit*>(object)) {
    return new LabeledEditAccessible(field, [form] { return SpokenSwatchColour(form->PnlColor); });
  }
  if (object->metaObject() == &QFrame::staticMetaObject) {
    return new MainFormPartAccessible(static_cast<QWidget*>(object), QAccessible::Pane);
  }
  return nullptr;
}

// Tells assistive technology when a resize of the window cuts off controls or shows them.
class ClippingWatcher : public QObject {
 public:
  ClippingWatcher(TMainForm* form, QList<QWidget*> parts)
      : QObject(form), parts_(std::move(parts)) {
    form->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && QAccessible::isActive()) {
      QAccessible::State changed;
      changed.invisible = changed.offscreen = true;
      for (QWidget* part : parts_) {
        QAccessibleStateChangeEvent change(part, changed);
        QAccessible::updateAccessibility(&change);
      }
    }
    return false;
  }

 private:
  QList<QWidget*> parts_;
};

// What a screen reader says of the fields beyond what their interfaces tell: the number
// after a step or a clamp (once), and the current colour. Each field's description begins
// with the colour, and is announced for a field just before it takes the focus, so that a
// screen reader speaks it fresh with the field; a moment after the last of a run of steps
// the colour is said once. Nothing is said for each key of a typed number.
class FieldSpeech : public QObject {
 public:
  FieldSpeech(TMainForm* form, QList<LabeledEdit*> fields, Announcer* announcer) : QObject(form) {
    colourTimer_.setSingleShot(true);
    colourTimer_.setInterval(kColourAfterStepsMs);
    connect(&colourTimer_, &QTimer::timeout, this, [this, form, announcer] {
      if (stepped_ && stepped_->hasFocus()) announcer->Say(SpokenSwatchColour(form->PnlColor));
    });
    for (LabeledEdit* field : fields) {
      field->installEventFilter(this);
      // Runs after the field's own change handler: a clamp has rewritten the text by then.
      connect(field, &QLineEdit::textChanged, this,
              [field](const QString& typed) { SpeakClamp(field, typed); });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Also sees the events of a field being destroyed, which is a field no more.
    auto* field = qobject_cast<LabeledEdit*>(watched);
    if (!field) return false;
    if (event->type() == QEvent::FocusIn) {
      // The focus is told here, before the field's own focus handling moves its caret
      // and selects its text: a screen reader that hears of the caret first takes the
      // field as focused without a word (Orca does) and then ignores the focus.
      AnnounceFieldDescription(field);
      QAccessibleEvent focus(field, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    } else if (event->type() == QEvent::KeyPress && IsStepKey(static_cast<QKeyEvent*>(event))) {
      // The step happens in the field's own key handling, after this filter.
      QTimer::singleShot(0, this, [this, field, before = field->text()] {
        if (field->text() == before) return;
        AnnounceFieldValue(field);
        stepped_ = field;
        colourTimer_.start();
      });
    }
    return false;
  }

 private:
  static bool IsStepKey(const QKeyEvent* key) {
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        return true;
      default:
        return false;
    }
  }

  // A typed number beyond the field's limits becomes the limit: say the number it became.
  // The program's own silent writes are no user's edits.
  static void SpeakClamp(LabeledEdit* field, const QString& typed) {
    if (field->WritingSilently() || !field->hasFocus()) return;
    if (StrToIntDef(typed.toStdString(), 0) != StrToIntDef(field->Text(), 0)) {
      AnnounceFieldValue(field);
    }
  }

  QTimer colourTimer_;
  QPointer<LabeledEdit> stepped_;
};

}  // namespace

void TMainForm::MakeAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(MainFormAccessibleFactory);
    QAccessible::installFactory(ColorPanelAccessibleFactory);
    QAccessible::installFactory(PaletteGridAccessibleFactory);
    QAccessible::installFactory(ClickLabelAccessibleFactory);
    return true;
  }();
  (void)installed;

  const struct {
    LabeledEdit* field;
    const char* name;
    const char* description;
  } fields[] = {
      {leH, "Hue", "0 to 360 degrees"},
      {leS, "Saturation", "0 to 100 percent"},
      {leV, "Value", "0 to 100 percent"},
      {leR, "Red", "0 to 255"},
      {leG, "Green", "0 to 255"},
      {leB, "Blue", "0 to 255"},
      {leWord, "Colour value", "0 to 16777215: red plus 256 times green plus 65536 times blue"},
  };
  for (const auto& f : fields) {
    f.field->setAccessibleName(QString::fromUtf8(f.name));
    f.field->setAccessibleDescription(QString::fromUtf8(f.description));
  }
  CboxShowPallet->setAccessibleName(QStringLiteral("Palette"));
  CboxShowPallet->setAccessibleDescription(
      QStringLiteral("Shows the hue and saturation field, the value bar and the web palette"));
  pbHS->setAccessibleName(QStringLiteral("Hue and saturation field"));
  pbV->setAccessibleName(QStringLiteral("Value bar"));
  SG->setAccessibleName(QStringLiteral("Web palette"));
  PnlColor->setAccessibleDescription(
      QStringLiteral("Drag from here to pick a colour on the screen; %1 opens the copy menu")
          .arg(kCopyMenuKey.toString(QKeySequence::NativeText)));

  PnlColor->SetMenuShortcut(kCopyMenuKey.toString());
  connect(PnlColor, &ColorPanel::menuRequested, this, &TMainForm::OpenCopyMenu);
  auto* shortcut = new QShortcut(kCopyMenuKey, this);
  shortcut->setObjectName(QStringLiteral("CopyMenuShortcut"));
  connect(shortcut, &QShortcut::activated, this, [this] { OpenCopyMenu(); });
  auto* about = new QShortcut(kAboutKey, this);
  about->setObjectName(QStringLiteral("AboutShortcut"));
  connect(about, &QShortcut::activated, this, [this] { Label1Click(); });
  Label1->setAccessibleDescription(QStringLiteral("Opens the About window; %1 does the same")
                                       .arg(kAboutKey.toString(QKeySequence::NativeText)));
  auto* announcer = new Announcer(this);
  new FieldSpeech(this, {leH, leS, leV, leR, leG, leB, leWord}, announcer);
  // What the check box's change shows or hides, and the copy that a menu choice made (the
  // copy runs once the menu has closed).
  // (after the screen reader's own word for the check box, which would cut it short).
  connect(CboxShowPallet, &QCheckBox::toggled, announcer, [announcer](bool shown) {
    const QString text =
        shown ? QStringLiteral(
                    "The hue and saturation field, the value bar and the web palette are shown")
              : QStringLiteral("The field, the bar and the palette are hidden");
    QTimer::singleShot(kAfterOwnWordMs, announcer, [announcer, text] { announcer->Say(text); });
  });
  // The menu shows no item as current when it opens: say what opened.
  PMenuText->setAccessibleName(QStringLiteral("Copy"));
  connect(PMenuText, &QMenu::aboutToShow, announcer, [announcer] {
    QTimer::singleShot(0, announcer, [announcer] {
      announcer->Say(QStringLiteral("Copy menu, 6 items; Down and Enter copy one"));
    });
  });
  connect(PMenuText, &QMenu::triggered, announcer, [announcer](QAction* item) {
    QTimer::singleShot(0, announcer, [announcer, text = item->text().replace("&&", "&")] {
      announcer->Say(QStringLiteral("Copied %1").arg(text));
    });
  });

  new ClippingWatcher(this, {Panel4, Panel1, Panel2, pbHS, pbV, SG});
}

void TMainForm::AnnounceMarkers() {
  for (PaintBox* box : {pbHS, pbV}) AnnounceMarker(box);
}

void TMainForm::AnnounceMarker(PaintBox* box) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(box, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void TMainForm::OpenCopyMenu() {
  // As a right click at the swatch's centre would.
  const QPoint centre = PnlColor->rect().center();
  PnlColorMouseDown(PnlColor, Qt::RightButton, Qt::NoModifier, centre.x(), centre.y());
}

}  // namespace picker
