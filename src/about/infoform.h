// The About window: the program's icon, name, version, credit, links and the system's
// texts on a white panel that fits its labels. Any key closes it.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "about/core/systeminfo.h"
#include "platform/services.h"

class QColor;
class QFrame;
class QLabel;

namespace picker {

class ClientArea;

// Its controls are private; tests and assistive tools find them by their object names:
// "PnlBack" (the white panel) holding "AppIcon", "LblExeName", "LblExeVersion",
// "lblComment", "LblLaunchOnDesktop", "LblOpenFolderIn", "lblURL", "lblMail",
// "LblOsVersion" and "LblMemPhys".
class TInfoForm : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and fills it (FormCreate) with the texts of the program file at
  // `programPath` and of `system`. The window is fitted and centred, not yet shown.
  TInfoForm(Services& services, SystemInfo& system, std::string programPath,
            QWidget* mainWindow = nullptr);
  ~TInfoForm() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void done(int result) override;

 private:
  using Action = void (TInfoForm::*)();
  // A control's place as designed, in PnlBack's client area.
  struct DesignedPlace {
    QLabel* TInfoForm::*control;
    int left, top;
  };
  static const DesignedPlace kPlaces[10];

  // CreateControls: the panel and icon, the labels, their designed places, the focus.
  void CreateControls();
  void CreatePanel();
  void CreateLabels();
  void PlaceAtDesignedPlaces();
  void SetUpFocus();
  QLabel* NewPlainLabel(const char* name);
  // A clickable label whose click runs `action`; underlined in `colour` when one is
  // given.
  QLabel* NewLink(const char* name, const QString& text, const QColor& colour, Action action);
  // Fills the texts that depend on the program file and the system, fits and centres.
  void FormCreate();
  void FitToLabels();
  void HideTaskbarEntry();
  void ShowTaskbarEntry();

  // What the five links do. Each label runs its own action only.
  void OpenHomePage();
  void WriteMail();
  void ShowProgramProperties();
  void CreateDesktopShortcut();
  void OpenProgramFolder();

  Services& services_;
  SystemInfo& system_;
  std::string programPath_;
  QWidget* mainWindow_;
  // The panel's parent: the window, or the area below a title bar of its own.
  std::unique_ptr<ClientArea> client_;
  bool taskbarHidden_ = false;

  QFrame* panel_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* exeName_ = nullptr;
  QLabel* credit_ = nullptr;
  QLabel* osVersion_ = nullptr;
  QLabel* memory_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* homePage_ = nullptr;
  QLabel* mail_ = nullptr;
  QLabel* desktopShortcut_ = nullptr;
  QLabel* openFolder_ = nullptr;
};

// Places `form` at the centre of a rectangle of the primary screen's work-area size laid
// at the screen's origin, by its outer size: its size with `frame` around it, or without
// a frame told, its size alone (see CenterByFrame).
// The frame is the one `frames` tells, before the map or, failing that, after it.
void CenterOnWorkArea(QWidget* form, WindowFrames& frames);

// Shows the About window modally over `mainWindow` and frees it when it closes.
void ShowInfoForm(Services& services, QWidget* mainWindow);

}  // namespace picker
