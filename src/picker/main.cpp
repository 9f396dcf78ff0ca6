// picker: a compact always-on-top colour picker.
#include "about/programicon.h"
#include "picker/application.h"
#include "picker/desktoprequests.h"
#include "picker/mainform.h"
#include "platform/core/platformchoice.h"
#include "platform/desktopservices.h"
#include "platform/startupguard.h"

int main(int argc, char** argv) {
  // The picker draws everything with the raster engine: skip probing OpenGL at start-up.
  // The setting is ours alone: programs the picker starts (a browser, a file manager)
  // must not inherit it.
  const bool skipGl = qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION");
  if (skipGl) qputenv("QT_XCB_GL_INTEGRATION", "none");
  // On a Wayland desktop with XWayland, XWayland unless the user chose otherwise (see
  // DefaultPlatform); again a setting for the picker alone.
  const std::optional<std::string> platform = picker::DefaultPlatform(
      qgetenv("QT_QPA_PLATFORM").toStdString(), qgetenv("WAYLAND_DISPLAY").toStdString(),
      qgetenv("DISPLAY").toStdString());
  if (platform) qputenv("QT_QPA_PLATFORM", platform->c_str());
  // Only the field and the bar need windows of their own (to hold the pointer in).
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  // The program reads no command line, and the toolkit must not either (it would take
  // options such as -stylesheet or -reverse from it): it gets the program's name alone.
  // Its environment variables still apply.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  // A display the program cannot use ends it here with one line on standard error.
  picker::StartupGuard startup;
  picker::PickerApplication app(qtArgc, qtArgv);
  if (!startup.DisplayUsable()) return 1;
  if (skipGl) qunsetenv("QT_XCB_GL_INTEGRATION");
  if (platform) qunsetenv("QT_QPA_PLATFORM");
  app.setWindowIcon(picker::ProgramIcon());
  picker::DesktopServices services;
  picker::TMainForm MainForm(services.Get());
  MainForm.show();
  // A launcher, a desktop action or a shortcut reaches this window through the session
  // bus; the name is asked for without waiting, and the first instance keeps it.
  picker::OfferToDesktop(services.Get(), MainForm);
  return app.exec();
}
