#include "platform/desktopscreenreader.h"

#include <QCursor>

#include "platform/desktopscreens.h"
#include "platform/screensource.h"

namespace picker {

const char* const kScreenUnreadableText =
    "The colour under the pointer cannot be read: this desktop lets no program read the "
    "screen.";

DesktopScreenReader::DesktopScreenReader(std::function<ScreenSources()> makeSources)
    : makeSources_(std::move(makeSources)) {}

DesktopScreenReader::~DesktopScreenReader() = default;

const ScreenSources& DesktopScreenReader::Sources() {
  if (!sources_) sources_ = makeSources_ ? makeSources_() : ScreenSources{};
  return *sources_;
}

ScreenSource* DesktopScreenReader::Reading() {
  if (readingChosen_) return reading_;
  readingChosen_ = true;
  for (const auto& source : Sources()) {
    const bool reads =
        dynamic_cast<LiveSource*>(source.get()) || dynamic_cast<PickSource*>(source.get());
    if (reads && source->Unavailable().empty()) {
      reading_ = source.get();
      break;
    }
  }
  return reading_;
}

PickSource* DesktopScreenReader::PickAfter(const ScreenSource* after) {
  bool past = false;
  for (const auto& source : Sources()) {
    if (source.get() == after) {
      past = true;
      continue;
    }
    auto* pick = dynamic_cast<PickSource*>(source.get());
    if (past && pick && pick->Unavailable().empty()) return pick;
  }
  return nullptr;
}

CaptureSource* DesktopScreenReader::Capturing() {
  if (captureChosen_) return capture_;
  captureChosen_ = true;
  captureFailure_ = "The screen cannot be captured here.";
  for (const auto& source : Sources()) {
    auto* capture = dynamic_cast<CaptureSource*>(source.get());
    if (!capture) continue;
    const std::string reason = capture->Unavailable();
    if (reason.empty()) {
      capture_ = capture;
      captureFailure_.clear();
      break;
    }
    captureFailure_ = reason;  // the last one's: the fallback the user would have met
  }
  return capture_;
}

LiveSource* DesktopScreenReader::AnyLive() {
  if (auto* live = dynamic_cast<LiveSource*>(Reading())) return live;
  return nullptr;
}

QPoint DesktopScreenReader::CursorPos() {
  if (LiveSource* live = AnyLive()) {
    if (const std::optional<QPoint> device = live->Cursor()) return *device;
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

ScreenPixel DesktopScreenReader::PixelAt(QPoint screenPoint) {
  ScreenSource* source = Reading();
  if (!source) return {std::nullopt, kScreenUnreadableText};
  if (auto* pick = dynamic_cast<PickSource*>(source)) return pick->Pick();
  auto* live = static_cast<LiveSource*>(source);
  const PixelRead result = live->Read(screenPoint);
  // A point between monitors is the user's doing; a refused read is the display's.
  if (!result.color && result.failure == PixelReadFailure::kRefused) {
    if (PickSource* pick = PickAfter(live)) {
      reading_ = pick;
      return pick->Pick();
    }
    return {std::nullopt, kScreenUnreadableText};
  }
  return {result.color, {}};
}

std::optional<PixelBlock> DesktopScreenReader::BlockAround(QPoint deviceCentre, int radius) {
  LiveSource* live = AnyLive();
  return live ? live->Block(deviceCentre, radius) : std::nullopt;
}

bool DesktopScreenReader::ReadsDirectly() {
  LiveSource* live = AnyLive();
  // An X server may still refuse every read (XWayland does): ask it for the pixel under
  // the pointer.
  return live && live->Block(CursorPos(), 0).has_value();
}

std::optional<bool> DesktopScreenReader::LeftButtonHeld() {
  // Asked at every drag's press: without choosing a source, of any live one in the list.
  for (const auto& source : Sources()) {
    if (auto* live = dynamic_cast<LiveSource*>(source.get())) return live->LeftButtonHeld();
  }
  return std::nullopt;
}

bool DesktopScreenReader::KnowsPointerOnDesktop() {
  // Of any live source, even one whose reads the display refuses (XWayland's): its
  // pointer is the display's.
  for (const auto& source : Sources()) {
    if (auto* live = dynamic_cast<LiveSource*>(source.get()); live && live->Unavailable().empty()) {
      return true;
    }
  }
  return false;
}

bool DesktopScreenReader::CapturesScreen() {
  return Capturing() != nullptr;
}

void DesktopScreenReader::CaptureScreen(Captured done) {
  if (CaptureSource* source = Capturing()) return source->Capture(std::move(done));
  done({{}, captureFailure_});
}

}  // namespace picker
