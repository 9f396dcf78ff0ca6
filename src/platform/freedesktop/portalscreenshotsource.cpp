#include "platform/freedesktop/portalscreenshotsource.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QUrl>

#include "platform/core/outputmatch.h"
#include "platform/freedesktop/portalrequest.h"

namespace picker {

namespace {

const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

Rect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}
QRect ToQRect(const Rect& r) {
  return {r.left, r.top, r.width, r.height};
}

}  // namespace

std::string PortalScreenshotSource::Unavailable() {
  if (PortalVersion(kScreenshot, callBound_) == 0)
    return "The desktop offers no screenshot portal.";
  return {};
}

void PortalScreenshotSource::Capture(ScreenReader::Captured done) {
  const std::optional<PortalAnswer> answer =
      AskPortal(kScreenshot, "Screenshot", {{"interactive", false}}, callBound_, answerBound_);
  if (!answer || answer->code == kPortalNoAnswer) {
    return done({{}, "The desktop's screenshot portal did not answer."});
  }
  if (answer->code != 0) {
    return done({{}, "The desktop did not let this program take a screenshot."});
  }
  const QUrl uri(answer->results.value("uri").toString());
  if (!uri.isLocalFile()) return done({{}, "The screenshot portal gave no local file."});
  const QString path = uri.toLocalFile();
  QImage layout(path);
  // The file is the portal's copy for us alone: it goes at once, read or not.
  QFile::remove(path);
  if (layout.isNull()) return done({{}, "The screenshot portal's file could not be read."});
  layout = layout.convertToFormat(QImage::Format_RGB32);

  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<Rect> geometries;
  for (const QScreen* screen : screens) geometries.push_back(ToRect(screen->geometry()));
  ScreenCapture capture;
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const std::optional<Rect> part = PartOfLayoutPicture(
        geometries[static_cast<std::size_t>(i)], geometries, layout.width(), layout.height());
    if (!part) return done({{}, "The screenshot does not cover the program's screens."});
    capture.outputs.push_back(
        {screens[i]->name(), screens[i]->geometry(), layout.copy(ToQRect(*part))});
  }
  done(std::move(capture));
}

}  // namespace picker
