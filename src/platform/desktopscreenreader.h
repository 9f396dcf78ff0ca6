// The screen reader of the running program: reads the pixel under the pointer straight
// from the display where it can (X11), lets the user pick through the desktop portal
// where direct reads are impossible (Wayland), and tells the user once when neither works.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/screenpicklogic.h"
#include "platform/services.h"

namespace picker {

class CaptureSource;
class PortalColorPicker;

// Makes the capture sources to try, best first; called when a pick first asks for them,
// so that start-up does not connect to the compositor.
using CaptureSources = std::function<std::vector<std::unique_ptr<CaptureSource>>()>;

// The direct read of the display's pixels and pointer (the X server's); empty where the
// platform has none. Tests stand in for it, and may leave out the parts they do not use.
struct DirectScreenRead {
  std::function<bool()> available{};
  std::function<PixelRead(QPoint)> read{};
  std::function<std::optional<QPoint>()> cursor{};
  std::function<std::optional<PixelBlock>(QPoint, int)> block{};
  std::function<std::optional<bool>()> leftButtonHeld{};
};

class DesktopScreenReader : public ScreenReader {
 public:
  // Tries the ways of `order` (see ScreenAccessOrder) at the first read, keeps the first
  // that works; `portal` may be null where the order names none.
  DesktopScreenReader(std::vector<ScreenAccess> order, std::unique_ptr<PortalColorPicker> portal,
                      DirectScreenRead direct = {}, CaptureSources captures = {});
  ~DesktopScreenReader() override;

  // The pointer in device pixels of the screen (the X screen's root coordinates), the
  // space PixelAt reads: the direct read's pointer, else the toolkit's position mapped
  // to device pixels.
  QPoint CursorPos() override;
  // The colour of the device pixel at `screenPoint`. Through the portal the user picks
  // the point in the portal's own picker, and the point passed is not used. When the X
  // server refuses the read, as XWayland does, and a portal answers, the portal takes
  // over for this read and every later one.
  std::optional<TColor> PixelAt(QPoint screenPoint) override;
  void SetUnavailableNotice(Notice notice) override { notice_ = std::move(notice); }
  // Only while the pixels are read directly; silent when they cannot be (the next
  // PixelAt tells or turns to the portal).
  std::optional<PixelBlock> BlockAround(QPoint deviceCentre, int radius) override;
  // True when the way chosen is the direct read and the display gives pixels.
  bool ReadsDirectly() override;
  std::optional<bool> LeftButtonHeld() override;
  // The first capture source that works, chosen at the first ask and kept.
  bool CapturesScreen() override;
  void CaptureScreen(Captured done) override;

 private:
  // The way chosen at the first read; nothing when none works.
  std::optional<ScreenAccess> Access();
  // True when the portal may stand in for a refused direct read (asked once).
  bool PortalAfterRefusal();
  void TellUnavailableOnce();
  // The capture source chosen, or null with the reason in captureFailure_.
  CaptureSource* Capture();

  std::vector<ScreenAccess> order_;
  std::unique_ptr<PortalColorPicker> portal_;
  DirectScreenRead direct_;
  std::optional<bool> portalAfterRefusal_;
  bool chosen_ = false;
  std::optional<ScreenAccess> access_;
  bool told_ = false;
  Notice notice_;
  CaptureSources makeCaptures_;
  std::vector<std::unique_ptr<CaptureSource>> captures_;
  bool captureChosen_ = false;
  CaptureSource* capture_ = nullptr;
  std::string captureFailure_;
};

// What the user is told when the screen's colours cannot be read at all.
extern const char* const kScreenUnreadableText;

}  // namespace picker
