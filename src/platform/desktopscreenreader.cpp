#include "desktopscreenreader.h"

#include <QCursor>
#include <algorithm>

#include "platform/capturesource.h"
#include "platform/desktopscreens.h"
#include "platform/freedesktop/portalcolorpicker.h"

namespace picker {

const char* const kScreenUnreadableText =
    "The colour under the pointer cannot be read: this desktop lets no program read the "
    "screen.";

DesktopScreenReader::DesktopScreenReader(std::vector<ScreenAccess> order,
                                         std::unique_ptr<PortalColorPicker> portal,
                                         DirectScreenRead direct, CaptureSources captures)
    : order_(std::move(order)),
      portal_(std::move(portal)),
      direct_(std::move(direct)),
      makeCaptures_(std::move(captures)) {}

DesktopScreenReader::~DesktopScreenReader() = default;

QPoint DesktopScreenReader::CursorPos() {
  if (direct_.cursor) {
    if (const std::optional<QPoint> device = direct_.cursor()) return *device;
  }
  // No pointer of the display to ask: map the toolkit's position onto the device pixels
  // of its screen.
  const QPoint logical = QCursor::pos();
  const std::vector<ScreenArea> screens = DesktopScreens();
  if (const std::optional<std::size_t> screen = ScreenOfLogicalPoint(ToPoint(logical), screens)) {
    return ToQPoint(LogicalToDevice(ToPoint(logical), screens[*screen]));
  }
  return logical;
}

std::optional<TColor> DesktopScreenReader::PixelAt(QPoint screenPoint) {
  const std::optional<ScreenAccess> access = Access();
  if (!access) {
    TellUnavailableOnce();
    return std::nullopt;
  }
  if (*access == ScreenAccess::kPortal) return portal_->PickColor();
  const PixelRead result = direct_.read(screenPoint);
  // A point between monitors is the user's doing; a refused read is the display's.
  if (!result.color && result.failure == PixelReadFailure::kRefused) {
    if (PortalAfterRefusal()) {
      access_ = ScreenAccess::kPortal;
      return portal_->PickColor();
    }
    TellUnavailableOnce();
  }
  return result.color;
}

std::optional<PixelBlock> DesktopScreenReader::BlockAround(QPoint deviceCentre, int radius) {
  const std::optional<ScreenAccess> access = Access();
  if (access != ScreenAccess::kX11 || !direct_.block) return std::nullopt;
  return direct_.block(deviceCentre, radius);
}

bool DesktopScreenReader::ReadsDirectly() {
  if (Access() != ScreenAccess::kX11 || !direct_.block) return false;
  // An X server may still refuse every read (XWayland does): ask it for the pixel under
  // the pointer.
  return direct_.block(CursorPos(), 0).has_value();
}

std::optional<bool> DesktopScreenReader::LeftButtonHeld() {
  return direct_.leftButtonHeld ? direct_.leftButtonHeld() : std::nullopt;
}

bool DesktopScreenReader::PortalAfterRefusal() {
  if (!portalAfterRefusal_) {
    const bool allowed =
        std::find(order_.begin(), order_.end(), ScreenAccess::kPortal) != order_.end();
    portalAfterRefusal_ = allowed && portal_ && portal_->Available();
  }
  return *portalAfterRefusal_;
}

std::optional<ScreenAccess> DesktopScreenReader::Access() {
  if (chosen_) return access_;
  chosen_ = true;
  for (ScreenAccess candidate : order_) {
    const bool works = candidate == ScreenAccess::kX11
                           ? direct_.available && direct_.read && direct_.available()
                           : portal_ && portal_->Available();
    if (works) {
      access_ = candidate;
      break;
    }
  }
  return access_;
}

void DesktopScreenReader::TellUnavailableOnce() {
  if (told_ || !notice_) return;
  told_ = true;
  notice_(kScreenUnreadableText);
}

CaptureSource* DesktopScreenReader::Capture() {
  if (captureChosen_) return capture_;
  captureChosen_ = true;
  if (makeCaptures_) captures_ = makeCaptures_();
  captureFailure_ = "The screen cannot be captured here.";
  for (const auto& source : captures_) {
    const std::string reason = source->Unavailable();
    if (reason.empty()) {
      capture_ = source.get();
      captureFailure_.clear();
      break;
    }
    captureFailure_ = reason;  // the last source's reason: the fallback the user meets
  }
  return capture_;
}

bool DesktopScreenReader::CapturesScreen() {
  return Capture() != nullptr;
}

void DesktopScreenReader::CaptureScreen(Captured done) {
  if (CaptureSource* source = Capture()) return source->Capture(std::move(done));
  done({{}, captureFailure_});
}

}  // namespace picker
