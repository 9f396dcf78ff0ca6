// The screen reader of the running program: reads the pixel under the pointer straight
// from the X server where it can, lets the user pick through the desktop portal where
// direct reads are impossible (Wayland), and tells the user once when neither works.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/screenpicklogic.h"
#include "platform/services.h"
#include "platform/x11/x11screenblock.h"
#include "platform/x11/x11screenreader.h"

namespace picker {

class PortalColorPicker;

// The direct read of the X server's pixels; tests stand in for it.
struct DirectScreenRead {
  std::function<bool()> available = X11ScreenReader::Available;
  std::function<X11ScreenReader::Result(QPoint)> read = X11ScreenReader::PixelAt;
  std::function<std::optional<PixelBlock>(QPoint, int)> block = ReadX11Block;
};

class DesktopScreenReader : public ScreenReader {
 public:
  // Chooses among the ways of reading the screen that this session offers.
  DesktopScreenReader();
  // Tries `order` instead; for tests.
  DesktopScreenReader(std::vector<ScreenAccess> order, std::unique_ptr<PortalColorPicker> portal,
                      DirectScreenRead direct = {});
  ~DesktopScreenReader() override;

  // The pointer in device pixels of the X screen (root coordinates), the space PixelAt reads.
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

 private:
  // The way chosen at the first read; nothing when none works.
  std::optional<ScreenAccess> Access();
  // True when the portal may stand in for a refused direct read (asked once).
  bool PortalAfterRefusal();
  void TellUnavailableOnce();

  std::vector<ScreenAccess> order_;
  std::unique_ptr<PortalColorPicker> portal_;
  DirectScreenRead direct_;
  std::optional<bool> portalAfterRefusal_;
  bool chosen_ = false;
  std::optional<ScreenAccess> access_;
  bool told_ = false;
  Notice notice_;
};

// What the user is told when the screen's colours cannot be read at all.
extern const char* const kScreenUnreadableText;

}  // namespace picker
