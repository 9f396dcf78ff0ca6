// The screen reader of the running program: an ordered list of screen sources
// (screensource.h), made when a pick first asks and kept. Reads take the first source
// that works here of those that read live or let the desktop pick; a capture for a pick
// over a frozen screen takes the first capture source that works. When a live read is
// refused (XWayland refuses every read of its root), the colour pick further down the list
// takes over for this read and every later one. A read that nothing could make says why.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace picker {

class ScreenSource;
class LiveSource;
class PickSource;
class CaptureSource;

using ScreenSources = std::vector<std::unique_ptr<ScreenSource>>;

class DesktopScreenReader : public ScreenReader {
 public:
  // `makeSources` gives the sources, best first; called at the first ask, so that start-up
  // connects to nothing.
  explicit DesktopScreenReader(std::function<ScreenSources()> makeSources);
  ~DesktopScreenReader() override;

  // The pointer in device pixels of the screen (the X screen's root coordinates), the
  // space PixelAt reads: the live source's pointer, else the toolkit's position mapped
  // to device pixels.
  QPoint CursorPos() override;
  // The colour of the device pixel at `screenPoint`. Through the desktop's colour pick the
  // user picks the point in the desktop's own picker, and the point passed is not used.
  ScreenPixel PixelAt(QPoint screenPoint) override;
  // Only while the chosen source reads live; silent when it cannot (the next PixelAt
  // tells or turns to the colour pick).
  std::optional<PixelBlock> BlockAround(QPoint deviceCentre, int radius) override;
  // True when the chosen source reads live and the display gives pixels.
  bool ReadsDirectly() override;
  std::optional<bool> LeftButtonHeld() override;
  bool CapturesScreen() override;
  // Where an X server places the windows (X11, XWayland): one works here.
  bool KnowsPointerOnDesktop() override;
  void CaptureScreen(Captured done) override;

 private:
  const ScreenSources& Sources();
  // The first source that reads live or picks and works here, chosen once; null when none.
  ScreenSource* Reading();
  // The first available colour pick after `after` in the list (a stand-in for a refused
  // live read); null when none.
  PickSource* PickAfter(const ScreenSource* after);
  // The first available capture source, chosen once; null with the reason kept.
  CaptureSource* Capturing();
  LiveSource* AnyLive();

  std::function<ScreenSources()> makeSources_;
  std::optional<ScreenSources> sources_;
  bool readingChosen_ = false;
  ScreenSource* reading_ = nullptr;
  bool captureChosen_ = false;
  CaptureSource* capture_ = nullptr;
  std::string captureFailure_;
};

// What the user is told when the screen's colours cannot be read at all.
extern const char* const kScreenUnreadableText;

}  // namespace picker
