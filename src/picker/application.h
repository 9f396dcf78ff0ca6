// The application object: an error that escapes an event handler is shown in a message
// box (caption: the application title) and the program carries on.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace picker {

class PickerApplication : public QApplication {
  Q_OBJECT

 public:
  using ErrorReporter = std::function<void(const std::string& message)>;

  PickerApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Replaces the message box, for tests.
  void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
  void ReportError(const std::string& message);

 private:
  ErrorReporter reporter_;
};

}  // namespace picker
