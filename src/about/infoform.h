// The About window: the program's icon, name, version, credit, links and the system's
// texts on a white panel that fits its labels. Any key closes it.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "about/core/systeminfo.h"
#include "platform/services.h"

class QColor;
class QFrame;
class QLabel;

namespace picker {

class TInfoForm : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and fills it (FormCreate) with the texts of the program file at
  // `programPath` and of `system`. The window is fitted and centred, not yet shown.
  TInfoForm(Services& services, SystemInfo& system, std::string programPath,
            QWidget* mainWindow = nullptr);
  ~TInfoForm() override;

  // Controls, named as their object names.
  QFrame* PnlBack;
  QLabel* AppIcon;
  QLabel* LblExeName;
  QLabel* lblComment;
  QLabel* LblOsVersion;
  QLabel* LblMemPhys;
  QLabel* LblExeVersion;
  QLabel* lblURL;
  QLabel* lblMail;
  QLabel* LblLaunchOnDesktop;
  QLabel* LblOpenFolderIn;

  // Window events.
  void FormCreate();
  void FormShow();
  void FormKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);

  // The clickable labels.
  void lblURLClick(QObject* sender);
  void lblMailClick(QObject* sender);
  void LblExeNameClick(QObject* sender);
  void LblLaunchOnStartupClick(QObject* sender);
  void LblOpenStartupClick(QObject* sender);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void done(int result) override;

 private:
  using ClickHandler = void (TInfoForm::*)(QObject* sender);

  // CreateControls: the panel and icon, the labels, their designed places, the focus.
  void CreateControls();
  void CreatePanel();
  void CreateLabels();
  void PlaceAtDesignedPlaces();
  void SetUpFocus();
  QLabel* NewPlainLabel(const char* name);
  // A clickable label calling `handler`; underlined in `colour` when one is given.
  QLabel* NewLink(const char* name, const QString& text, const QColor& colour,
                  ClickHandler handler);
  void FitToLabels();
  void ShowTaskbarEntry();

  Services& services_;
  SystemInfo& system_;
  std::string programPath_;
  QWidget* mainWindow_;
  bool taskbarHidden_ = false;
};

// Places `form` at the centre of a rectangle of the primary screen's work-area size laid
// at the screen's origin, by its outer size: its size with `frame` around it, or without
// a frame told, its size alone (see CenterByFrame).
// The frame is the one `frames` tells, before the map or, failing that, after it.
void CenterOnWorkArea(QWidget* form, WindowFrames& frames);

// Shows the About window modally over `mainWindow` and frees it when it closes.
void ShowInfoForm(Services& services, QWidget* mainWindow);

}  // namespace picker
