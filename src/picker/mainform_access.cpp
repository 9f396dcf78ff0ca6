// The main window for assistive technology and the keyboard: a window role, names and
// ranges for the fields, the markers of the field and the bar spoken, the controls the
// compact window cuts off heard as not showing, and a key that opens the copy menu.
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QEvent>
#include <QShortcut>

#include "colour/spokencolour.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/colorpanel_accessible.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "picker/widgets/palettegrid_accessible.h"
#include "picker/widgets/windowclipping.h"
#include "widgets/clicklabel.h"
#include "widgets/clicklabel_accessible.h"

namespace picker {

namespace {

// Not one of a line edit's own keys (its edit menu opens with the menu key or Shift+F10).
const QKeySequence kCopyMenuKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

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
  Label1->setAccessibleDescription(QStringLiteral("Opens the About window"));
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
