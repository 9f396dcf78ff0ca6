// Speaks a short text through assistive technology without showing anything: an object
// that only assistive technology sees, a notification whose name is the text, shown to
// it at each Say. (The toolkit has no announcement of its own; screen readers speak a
// notification as it shows: Orca says "notification" and the text.)
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace picker {

class Announcer : public QObject {
  Q_OBJECT

 public:
  // Belongs to `window`, whose accessible is its parent.
  explicit Announcer(QWidget* window);

  // `detail` is the notification's description: screen readers speak it right after the
  // text, as an utterance of its own (Orca does), so the text stays what it is alone.
  void Say(const QString& text, const QString& detail = QString());
  const QString& Text() const { return text_; }
  const QString& Detail() const { return detail_; }
  QWidget* Window() const;

 private:
  QString text_;
  QString detail_;
};

}  // namespace picker
