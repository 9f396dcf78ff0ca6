#include "about/infoform.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <memory>
#include <optional>
#include <vector>

#include "about/core/fileversion.h"
#include "about/core/infolayout.h"
#include "about/core/infotexts.h"
#include "about/core/shelllink.h"
#include "about/core/textonwhite.h"
#include "about/programicon.h"
#include "about/windowcaption.h"
#include "base/format.h"
#include "base/paths.h"
#include "buildtexts.h"
#include "colour/tcolor.h"
#include "widgets/clicklabel.h"
#include "widgets/programfile.h"
#include "widgets/qtcolour.h"
#include "widgets/titlebar.h"
#include "widgets/windowplacement.h"

namespace picker {

namespace {

constexpr int kPanelBorder = 10;  // PnlBack's border
constexpr int kPanelMargin = 10;  // between the border and the controls' bounding box
constexpr int kIconSize = 32;

QFont ArialFont(int pixelSize) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  return font;
}

// Labels show their texts as they are: a file name like "<b>x" is no markup.
void SetPlainText(QLabel* label, const QString& text) {
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}
QString LocalName(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

}  // namespace

const TInfoForm::DesignedPlace TInfoForm::kPlaces[10] = {
    {&TInfoForm::icon_, 8, 8},
    {&TInfoForm::exeName_, 56, 8},
    {&TInfoForm::version_, 56, 40},
    {&TInfoForm::credit_, 56, 56},
    {&TInfoForm::desktopShortcut_, 56, 80},
    {&TInfoForm::openFolder_, 56, 96},
    {&TInfoForm::homePage_, 8, 128},
    {&TInfoForm::mail_, 8, 144},
    {&TInfoForm::osVersion_, 8, 168},
    {&TInfoForm::memory_, 8, 184},
};

TInfoForm::TInfoForm(Services& services, SystemInfo& system, std::string programPath,
                     QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      services_(services),
      system_(system),
      programPath_(std::move(programPath)),
      mainWindow_(mainWindow),
      client_(std::make_unique<ClientArea>(this, services.frames)) {
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("InfoForm"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  // The panel stays white under any scheme: its texts keep the scheme's text colour only
  // where that reads on white (a dark scheme's light text would all but vanish).
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor text = white.color(group, QPalette::WindowText);
    white.setColor(group, QPalette::WindowText, QColorOf(TextColorOnWhite(TColorOf(text))));
  }
  setPalette(white);
  setAutoFillBackground(true);
  setFont(ArialFont(13));
  CreateControls();
  FormCreate();
}

TInfoForm::~TInfoForm() {
  ShowTaskbarEntry();
}

void TInfoForm::CreateControls() {
  CreatePanel();
  CreateLabels();
  PlaceAtDesignedPlaces();
  SetUpFocus();
}

void TInfoForm::CreatePanel() {
  panel_ = new QFrame(client_->Widget());
  panel_->setObjectName(QStringLiteral("PnlBack"));
  panel_->setFrameStyle(QFrame::NoFrame);
  panel_->setContentsMargins(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);
  panel_->setGeometry(8, 8, 241, 225);

  icon_ = new QLabel(panel_);
  icon_->setObjectName(QStringLiteral("AppIcon"));
  icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  icon_->resize(kIconSize, kIconSize);
}

QLabel* TInfoForm::NewPlainLabel(const char* name) {
  auto* label = new QLabel(panel_);
  label->setObjectName(QLatin1String(name));
  SetPlainText(label, QLatin1String(name));
  return label;
}

QLabel* TInfoForm::NewLink(const char* name, const QString& text, const QColor& colour,
                           Action action) {
  auto* label = new ClickLabel(panel_);
  connect(label, &ClickLabel::clicked, this, action);
  label->setObjectName(QLatin1String(name));
  SetPlainText(label, text);
  label->setCursor(Qt::PointingHandCursor);
  QFont font = ArialFont(13);
  if (colour.isValid()) {
    font.setUnderline(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
  }
  label->setFont(font);
  return label;
}

void TInfoForm::CreateLabels() {
  const QColor maroon = QColorOf(clMaroon), navy = QColorOf(clNavy);
  exeName_ = NewLink("LblExeName", QStringLiteral("LblExeName"), QColor(),
                     &TInfoForm::ShowProgramProperties);
  exeName_->setFont(ArialFont(27));
  credit_ = NewPlainLabel("lblComment");
  SetPlainText(credit_, Utf8(PICKER_CREDIT));
  osVersion_ = NewPlainLabel("LblOsVersion");
  memory_ = NewPlainLabel("LblMemPhys");
  version_ = NewPlainLabel("LblExeVersion");
  homePage_ = NewLink("lblURL", Utf8(PICKER_HOME_PAGE), navy, &TInfoForm::OpenHomePage);
  mail_ = NewLink("lblMail", Utf8(PICKER_MAIL), navy, &TInfoForm::WriteMail);
  for (QLabel* label : {homePage_, mail_}) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  desktopShortcut_ =
      NewLink("LblLaunchOnDesktop", QStringLiteral("Create Shortcut into \"Desktop\""), maroon,
              &TInfoForm::CreateDesktopShortcut);
  openFolder_ = NewLink("LblOpenFolderIn", QStringLiteral("Open Folder This Program in"), maroon,
                        &TInfoForm::OpenProgramFolder);
}

void TInfoForm::PlaceAtDesignedPlaces() {
  for (const DesignedPlace& place : kPlaces) {
    (this->*place.control)->move(kPanelBorder + place.left, kPanelBorder + place.top);
  }
}

void TInfoForm::SetUpFocus() {
  for (const DesignedPlace& place : kPlaces) (this->*place.control)->setFocusPolicy(Qt::NoFocus);
  panel_->setFocusPolicy(Qt::NoFocus);
  // Tab, which closes nothing here, walks the five links from the top down for assistive
  // technology; a link draws no focus and handles no key, so every other key still
  // reaches the window and closes it. The window itself holds the focus when it opens.
  QWidget* const links[] = {exeName_, desktopShortcut_, openFolder_, homePage_, mail_};
  for (QWidget* link : links) link->setFocusPolicy(Qt::TabFocus);
  for (std::size_t i = 1; i < std::size(links); ++i) setTabOrder(links[i - 1], links[i]);
  setFocus(Qt::OtherFocusReason);
}

void TInfoForm::FormCreate() {
  SetWindowCaption(this, programPath_);
  SetPlainText(exeName_, LocalName(ExtractFileName(programPath_)));
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = ProgramIcon();
  icon_->setPixmap(icon.pixmap(kIconSize, kIconSize));
  SetPlainText(osVersion_, Utf8(OsVersionLabelText(system_.OsVersionText())));
  SetPlainText(memory_, Utf8(system_.PhysicalMemoryText()));
  SetPlainText(version_, Utf8(Format("Ver.%s", {FileVersionText(programPath_)})));
  FitToLabels();
  CenterOnWorkArea(this, services_.frames);
}

void TInfoForm::FitToLabels() {
  std::vector<LayoutRect> rects;
  for (const DesignedPlace& place : kPlaces) {
    QLabel* control = this->*place.control;
    if (control != icon_) control->resize(control->sizeHint());
    rects.push_back({place.left, place.top, control->width(), control->height()});
  }
  const FittedPanel fit = FitPanel(rects, kPanelBorder, kPanelMargin);
  for (const DesignedPlace& place : kPlaces) {
    (this->*place.control)
        ->move(kPanelBorder + place.left + fit.shiftX, kPanelBorder + place.top + fit.shiftY);
  }
  panel_->setGeometry(0, 0, fit.width, fit.height);
  client_->SetFixedSize(fit.width, fit.height);
}

void TInfoForm::HideTaskbarEntry() {
  if (!mainWindow_ || taskbarHidden_) return;
  taskbarHidden_ = true;
  services_.taskbar.SetSkipTaskbar(mainWindow_, true);
}

void TInfoForm::ShowTaskbarEntry() {
  if (!taskbarHidden_) return;
  taskbarHidden_ = false;
  services_.taskbar.SetSkipTaskbar(mainWindow_, false);
}

void TInfoForm::keyPressEvent(QKeyEvent* event) {
  // Tab (Shift+Tab included) without Ctrl or Alt belongs to focus movement, even with
  // nothing to move the focus to; every other key closes the window.
  const bool focusKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (focusKey && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return;
  close();
}

void TInfoForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  HideTaskbarEntry();
}

void TInfoForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The main window's taskbar entry comes back as soon as the About window is gone.
  ShowTaskbarEntry();
}

void TInfoForm::done(int result) {
  // The taskbar entry comes back before the window goes: a window manager hands the focus
  // back only to a window that is listed in the taskbar.
  ShowTaskbarEntry();
  QDialog::done(result);
}

// The address and the mail come from the build's texts, the same the labels show.
void TInfoForm::OpenHomePage() {
  services_.shell.Open(PICKER_HOME_PAGE);
}

void TInfoForm::WriteMail() {
  services_.shell.Open(MailRequest(PICKER_MAIL, ExtractFileName(programPath_)));
}

void TInfoForm::ShowProgramProperties() {
  services_.shell.ShowFileProperties(programPath_);
}

void TInfoForm::CreateDesktopShortcut() {
  // Throws when the file cannot be written; the application reports it and the window
  // stays open.
  CreateShortcut(services_.shell.DesktopFolder(), RemoveFileExt(ExtractFileName(programPath_)),
                 programPath_);
}

void TInfoForm::OpenProgramFolder() {
  services_.shell.Open(ExtractFilePath(programPath_));
}

namespace {

// A rectangle of the primary screen's work-area size, at the screen's origin.
std::optional<QRect> WorkAreaSizeAtOrigin() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return QRect(QPoint(0, 0), screen->availableGeometry().size());
}

}  // namespace

void CenterOnWorkArea(QWidget* form, WindowFrames& frames) {
  if (const std::optional<QRect> area = WorkAreaSizeAtOrigin()) CenterByFrame(form, *area, frames);
}

void ShowInfoForm(Services& services, QWidget* mainWindow) {
  const std::unique_ptr<SystemInfo> system = MakeSystemInfo();
  // Freed when the modal showing ends, also when it ends with an error.
  const auto form = std::make_unique<TInfoForm>(services, *system, ProgramPath(), mainWindow);
  form->exec();
  // The main window takes the keyboard again at once, whatever the window manager
  // would focus once the About window is gone.
  if (mainWindow) mainWindow->activateWindow();
}

}  // namespace picker
