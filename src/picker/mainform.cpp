#include "picker/mainform.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "about/infoform.h"
#include "about/windowcaption.h"
#include "picker/panels/aboutlink.h"
#include "picker/panels/fieldspanel.h"
#include "picker/panels/huesatpanel.h"
#include "picker/panels/palettepanel.h"
#include "picker/panels/swatchpanel.h"
#include "picker/widgets/colourswatch_accessible.h"
#include "picker/widgets/framedraw.h"
#include "picker/widgets/palettegrid_accessible.h"
#include "widgets/accessiblefactory.h"
#include "widgets/announcer.h"
#include "widgets/titlebar.h"
#include "widgets/windowplacement.h"

namespace picker {

namespace {

constexpr QRect kPalletBoxRect(8, 88, 73, 17);
// How long a notice waits for the screen reader's own word on a change (a check box's
// "checked"), which would otherwise cut the notice short.
constexpr int kAfterOwnWordMs = 400;

QFont MainFont() {
  QFont font("OCR B");
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

QAccessibleInterface* WindowAccessibleFactory(const QString&, QObject* object) {
  if (auto* form = qobject_cast<TMainForm*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  return nullptr;
}

void InstallAccessibility() {
  InstallAccessibleFactory(WindowAccessibleFactory);
  InstallAccessibleFactory(ColourSwatchAccessibleFactory);
  InstallAccessibleFactory(PaletteGridAccessibleFactory);
}

}  // namespace

TMainForm::TMainForm(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      services_(services),
      client_(std::make_unique<ClientArea>(this, services.frames)) {
  setObjectName("MainForm");
  setWindowTitle("MainForm");
  setFont(MainFont());
  InstallAccessibility();
  // The notices for assistive technology, which every panel that speaks is handed.
  announcer_ = new Announcer(this);
  frame_ = new FrameDraw([this] { ShowUndrawn(); }, this);
  CreatePanels();
  WirePanels();
  SetWindowCaption(this);
  client_->SetFixedSize(kClientWidth, kCompactHeight);
  // Centred on the desktop by its outer frame when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    CenterByFrame(this, screen->geometry(), services_.frames);
  }
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
}

void TMainForm::CreatePanels() {
  // Made in tab order: the focus chain follows the order of creation, the fields first
  // and the check box after the palette (which takes the focus only by a click).
  QWidget* client = client_->Widget();
  auto* link = new AboutLink(font(), client);
  connect(link, &ClickLabel::clicked, this, [this] { ShowInfoForm(services_, this); });
  swatch_ = new SwatchPanel(state_, session_, services_, *announcer_, client);
  fields_ = new FieldsPanel(state_, *announcer_, services_.clipboard, client);
  palette_ = new PalettePanel(services_, client);
  // Above the fields' panel, whose corner it shares.
  CreatePalletBox();
  hueSat_ = new HueSatPanel(state_, services_, client);
}

void TMainForm::CreatePalletBox() {
  palletBox_ = new QCheckBox("PALLET", client_->Widget());
  palletBox_->setObjectName("CboxShowPallet");
  palletBox_->setGeometry(kPalletBoxRect);
  palletBox_->setAccessibleName(QStringLiteral("Palette"));
  palletBox_->setAccessibleDescription(
      QStringLiteral("Shows the hue and saturation field, the value bar and the web palette"));
  connect(palletBox_, &QCheckBox::toggled, this, &TMainForm::ShowPalette);
  // What the change shows or hides, after the screen reader's own word for the check box.
  connect(palletBox_, &QCheckBox::toggled, announcer_, [announcer = announcer_](bool shown) {
    const QString text =
        shown ? QStringLiteral(
                    "The hue and saturation field, the value bar and the web palette are shown")
              : QStringLiteral("The field, the bar and the palette are hidden");
    QTimer::singleShot(kAfterOwnWordMs, announcer, [announcer, text] { announcer->Say(text); });
  });
}

void TMainForm::WirePanels() {
  connect(fields_, &FieldsPanel::edited, this, [this](Field field, const std::string& text) {
    SettleDrag();
    Show(state_.Edit(field, text));
  });
  connect(hueSat_, &HueSatPanel::markersMoved, this, [this](double hueX, double satY, double valY) {
    ShowPaced({true, hueX, satY, valY, 0});
  });
  // The release shows the drag's last state at once.
  connect(hueSat_, &HueSatPanel::dragEnded, this, [this] { SettleDrag(); });
  connect(palette_, &PalettePanel::colourChosen, this, [this](TColor colour, bool settled) {
    TakeColour(colour, settled ? ColourSource::kPalette : ColourSource::kPaletteSweep);
  });
  connect(swatch_, &SwatchPanel::colourTaken, this,
          [this](TColor colour) { TakeColour(colour, ColourSource::kScreen); });
  connect(swatch_, &SwatchPanel::recentColourChosen, this,
          [this](TColor colour) { TakeColour(colour, ColourSource::kSessionColour); });
  connect(swatch_, &SwatchPanel::colourCopied, this,
          [this](TColor colour) { session_.Take(colour); });
  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);
}

void TMainForm::StartKeyboardPick(PickThen then) {
  swatch_->StartKeyboardPick(then == PickThen::kTakeAndCopyHex);
}

void TMainForm::TakeColour(TColor colour, ColourSource source) {
  if (source == ColourSource::kPaletteSweep) {
    // A drag across the palette is drawn as a drag in the field is, at most once a frame.
    ShowPaced({false, 0, 0, 0, colour});
    return;
  }
  SettleDrag();
  Show(state_.UpdateFromColor(colour));
  session_.Take(colour);
}

void TMainForm::SettleDrag() {
  lastMove_.reset();
  frame_->Settled();
}

void TMainForm::ShowPaced(const DragUpdate& update) {
  if (lastMove_ == update) return;
  lastMove_ = update;
  undrawn_ = update;
  frame_->Changed();
}

void TMainForm::ShowUndrawn() {
  if (!undrawn_) return;
  const DragUpdate update = *std::exchange(undrawn_, std::nullopt);
  Show(update.markers ? state_.UpdateFromMarkers(update.hueX, update.satY, update.valY)
                      : state_.UpdateFromColor(update.colour));
}

void TMainForm::Show(const ShownColour& changed) {
  hueSat_->Show(state_);
  swatch_->Show(state_);
  fields_->Show(changed);
}

void TMainForm::ShowPalette(bool shown) {
  if (shown && !boxesConfinable_) {
    boxesConfinable_ = true;
    hueSat_->MakeConfinable();
    palette_->MakeConfinable();
  }
  client_->SetFixedSize(kClientWidth, shown ? kFullHeight : kCompactHeight);
}

void TMainForm::FocusNextControl() {
  const auto takesKeyboardFocus = [this](QWidget* w) {
    return w != this && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           w->isVisibleTo(this);
  };
  QWidget* focused = QApplication::focusWidget();
  // Without a focused control the search starts at the window, before the first.
  QWidget* at = focused && isAncestorOf(focused) ? focused : this;
  for (QWidget* next = at->nextInFocusChain(); next != at; next = next->nextInFocusChain()) {
    if (takesKeyboardFocus(next)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // This filter sees every event of the application: only key presses matter.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // A key press is offered to the focused control first and then, if ignored, to its
  // parents: take it once, where it first arrives inside this window.
  QWidget* focused = QApplication::focusWidget();
  QWidget* target = focused && isAncestorOf(focused) ? focused : this;
  if (watched == target && isActiveWindow()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      FocusNextControl();
    } else if (key == Qt::Key_Escape) {
      close();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace picker
