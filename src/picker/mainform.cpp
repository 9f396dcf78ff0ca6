#include "mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "about/infoform.h"
#include "about/windowcaption.h"
#include "buildtexts.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "widgets/clicklabel.h"
#include "widgets/windowplacement.h"

namespace picker {

namespace {

QFont MainFont() {
  QFont font("OCR B");
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

QFrame* MakePanel(const QString& name, QWidget* parent, QRect geometry, QFrame::Shadow shadow,
                  int lineWidth) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(shadow == QFrame::Plain ? QFrame::NoFrame : (QFrame::Panel | shadow));
  panel->setLineWidth(lineWidth);
  panel->setGeometry(geometry);
  return panel;
}

}  // namespace

TMainForm::TMainForm(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      services_(services) {
  setObjectName("MainForm");
  setWindowTitle("MainForm");
  setFont(MainFont());
  CreateControls();
  WireEvents();
  MakeAccessible();
  MakeAimable();
  FormCreate();
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  FormDestroy();
}

void TMainForm::CreateControls() {
  Label1 = new ClickLabel(QString::fromUtf8(PICKER_HOME_PAGE), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(0, 0, kClientWidth, 15);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setCursor(Qt::PointingHandCursor);
  QFont linkFont = MainFont();
  linkFont.setBold(false);
  linkFont.setUnderline(true);
  Label1->setFont(linkFont);
  QPalette linkPalette = Label1->palette();
  linkPalette.setColor(QPalette::WindowText, Qt::blue);
  Label1->setPalette(linkPalette);

  PnlColor = new ColorPanel("PnlColor", "COLOR", this);
  PnlColor->setGeometry(8, 24, 57, 57);
  CreateCopyMenu();

  struct FieldSpec {
    LabeledEdit** field;
    const char* name;
    const char* caption;
    int tag;
    const char* text;
    QRect geometry;
    int labelWidth;
  };
  const FieldSpec fields[] = {
      {&leH, "leH", "H", 360, "0", {83, 24, 33, 18}, 8},
      {&leS, "leS", "S", 100, "0", {131, 24, 33, 18}, 8},
      {&leV, "leV", "V", 100, "0", {179, 24, 33, 18}, 8},
      {&leR, "leR", "R", 255, "0", {83, 56, 33, 18}, 8},
      {&leG, "leG", "G", 255, "0", {131, 56, 33, 18}, 8},
      {&leB, "leB", "B", 255, "0", {179, 56, 33, 18}, 8},
      {&leWord, "leWord", "WORD", 16777215, "16777215", {139, 88, 74, 18}, 32},
  };
  for (const FieldSpec& f : fields) {
    *f.field = new LabeledEdit(f.name, f.caption, f.tag, f.text, this);
    (*f.field)->Place(f.geometry.x(), f.geometry.y(), f.geometry.width(), f.geometry.height(),
                      f.labelWidth);
  }
  leWord->SetUserMaxLength(8);

  CboxShowPallet = new QCheckBox("PALLET", this);
  CboxShowPallet->setObjectName("CboxShowPallet");
  CboxShowPallet->setGeometry(8, 88, 73, 17);

  Panel4 = MakePanel("Panel4", this, {0, 112, 220, 104}, QFrame::Plain, 0);
  Panel1 = MakePanel("Panel1", Panel4, {1, 1, 182, 102}, QFrame::Sunken, 1);
  pbHS = new PaintBox("pbHS", Panel1);
  pbHS->setGeometry(1, 1, kFieldWidth, kFieldHeight);
  Panel2 = MakePanel("Panel2", Panel4, {193, 1, 26, 102}, QFrame::Sunken, 1);
  pbV = new PaintBox("pbV", Panel2);
  pbV->setGeometry(1, 1, kBarWidth, kFieldHeight);

  SG = new PaletteGrid("SG", this);
  SG->move(0, 218);

  // Only the seven fields and the check box take the focus by keyboard.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, PnlColor, Panel4, Panel1, Panel2, pbHS, pbV}) {
    w->setFocusPolicy(Qt::NoFocus);
  }
  QWidget* tabOrder[] = {leH, leS, leV, leR, leG, leB, leWord, CboxShowPallet};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TMainForm::WireEvents() {
  for (LabeledEdit* field : {leH, leS, leV, leR, leG, leB, leWord}) {
    connect(field, &LabeledEdit::changed, this, &TMainForm::leHChange);
    connect(field, &LabeledEdit::keyDown, this, &TMainForm::leHKeyDown);
  }
  // The window sees every key before the focused control does.
  qApp->installEventFilter(this);

  connect(CboxShowPallet, &QCheckBox::toggled, this, &TMainForm::CboxShowPalletClick);
  connect(Label1, &ClickLabel::clicked, this, &TMainForm::Label1Click);

  connect(pbHS, &PaintBox::paint, this, &TMainForm::pbHSPaint);
  connect(pbV, &PaintBox::paint, this, &TMainForm::pbVPaint);
  for (PaintBox* box : {pbHS, pbV}) {
    connect(box, &PaintBox::mouseDown, this, &TMainForm::pbHSMouseDown);
    connect(box, &PaintBox::mouseUp, this, &TMainForm::pbHSMouseUp);
  }
  connect(pbHS, &PaintBox::mouseMove, this, &TMainForm::pbHSMouseMove);
  connect(pbV, &PaintBox::mouseMove, this, &TMainForm::pbVMouseMove);

  connect(SG, &PaletteGrid::drawCell, this, &TMainForm::SGDrawCell);
  connect(SG, &PaletteGrid::selectCell, this, &TMainForm::SGSelectCell);
  connect(SG, &PaletteGrid::mouseDown, this, &TMainForm::SGMouseDown);
  connect(SG, &PaletteGrid::mouseUp, this, &TMainForm::SGMouseUp);

  connect(PnlColor, &ColorPanel::mouseDown, this, &TMainForm::PnlColorMouseDown);
  connect(PnlColor, &ColorPanel::mouseUp, this, &TMainForm::PnlColorMouseUp);
  connect(PnlColor, &ColorPanel::mouseMove, this, &TMainForm::PnlColorMouseMove);
  services_.screen.SetUnavailableNotice(
      [this](const std::string& message) { TellScreenUnreadable(message); });
}

void TMainForm::FormCreate() {
  SetWindowCaption(this);
  FDragging = false;
  // The field and the bar images are made at their first paint: the compact window does
  // not show them, and the first map does not wait for them.
  FillPalette();
  setFixedSize(kClientWidth, kCompactHeight);
  // Centred on the desktop by its outer frame when first shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    CentreByFrame(this, screen->geometry(), services_.frames);
  }
}

void TMainForm::FormDestroy() {
  hueSatScreenImage_ = QImage();
  FHueSatBitmap.reset();
  FValueBitmap.reset();
}

void TMainForm::CboxShowPalletClick() {
  if (CboxShowPallet->isChecked()) MakeBoxesConfinable();
  setFixedSize(kClientWidth, CboxShowPallet->isChecked() ? kFullHeight : kCompactHeight);
}

void TMainForm::MakeBoxesConfinable() {
  // The field, the bar and the grid's cells hold the pointer while pressed, which on X
  // takes a window of their own. They are made the first time the full window shows:
  // the compact window never shows them, and each native window costs start-up time.
  if (boxesConfinable_) return;
  boxesConfinable_ = true;
  for (QWidget* box : {static_cast<QWidget*>(pbHS), static_cast<QWidget*>(pbV), SG->CellArea()}) {
    services_.confiner.MakeConfinable(box);
    // A native window made in a shown window starts at the box's offset in its parent,
    // not in the top-level window it is a child of: a move there and back places it.
    const QPoint at = box->pos();
    box->move(at + QPoint(1, 0));
    box->move(at);
  }
}

void TMainForm::FormKeyDown(QObject*, int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    FocusNextControl();
  } else if (key == Qt::Key_Escape) {
    close();
  }
}

void TMainForm::FocusNextControl() {
  // Every control in tab order, the grid included: it is no tab stop, but it holds the
  // focus after a click, and the next control from it is the check box.
  QWidget* const order[] = {leH,    leS,    leV,      leR, leG,           leB,
                            leWord, Panel4, PnlColor, SG,  CboxShowPallet};
  const auto takesKeyboardFocus = [this](QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           w->isVisibleTo(this);
  };
  const QWidget* focused = QApplication::focusWidget();
  const auto at = std::find_if(std::begin(order), std::end(order), [&](QWidget* w) {
    return focused && (w == focused || w->isAncestorOf(focused));
  });
  // Without a focused control the search starts before the first.
  std::size_t from = at == std::end(order) ? std::size(order) - 1 : at - std::begin(order);
  for (std::size_t step = 1; step <= std::size(order); ++step) {
    QWidget* next = order[(from + step) % std::size(order)];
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
    FormKeyDown(watched, static_cast<QKeyEvent*>(event)->key(),
                static_cast<QKeyEvent*>(event)->modifiers());
  }
  return QWidget::eventFilter(watched, event);
}

void TMainForm::Label1Click() {
  ShowInfoForm(services_, this);
}

}  // namespace picker
