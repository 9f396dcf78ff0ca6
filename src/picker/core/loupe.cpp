#include "picker/core/loupe.h"

#include <algorithm>
#include <cmath>

#include "colour/colourforms.h"
#include "colour/contrast.h"

namespace picker {

namespace {

// The start of a span of `size` beside `hot` on one axis: after it, else before it,
// else as far inside [low, high) as it goes.
int PlaceOnAxis(int hot, int size, int gap, int low, int high) {
  const int after = hot + gap;
  if (after + size <= high) return after;
  const int before = hot - gap - size;
  if (before >= low) return before;
  return std::max(low, std::min(after, high - size));
}

}  // namespace

Point PlaceLoupe(Point hotSpot, const Rect& screen, int width, int height, int gap) {
  return {PlaceOnAxis(hotSpot.x, width, gap, screen.left, screen.Right()),
          PlaceOnAxis(hotSpot.y, height, gap, screen.top, screen.Bottom())};
}

std::optional<Point> PlaceLoupeAtDevicePixel(Point device, const std::vector<ScreenArea>& screens) {
  if (screens.empty()) return std::nullopt;
  const ScreenArea& screen = screens[ScreenOfDevicePixel(device, screens).value_or(0)];
  return PlaceLoupe(DeviceToLogical(device, screen), screen.Logical());
}

bool LoupeCoversItsPixels(Point topLeft, Point device, const std::vector<ScreenArea>& screens,
                          int radius) {
  // The loupe's device pixels on the screen that holds its corner; unscaled off every
  // screen.
  Rect loupe{topLeft.x, topLeft.y, kLoupeWidth, kLoupeHeight};
  if (const std::optional<std::size_t> index = ScreenOfLogicalPoint(topLeft, screens)) {
    const ScreenArea& screen = screens[*index];
    const Point corner = LogicalToDevice(topLeft, screen);
    loupe = {corner.x, corner.y, static_cast<int>(std::ceil(kLoupeWidth * screen.ratio)),
             static_cast<int>(std::ceil(kLoupeHeight * screen.ratio))};
  }
  return loupe.Intersects({device.x - radius, device.y - radius, 2 * radius + 1, 2 * radius + 1});
}

namespace {

// The magnifications from the smallest squares to the largest: for each square size the
// largest odd count that fits the grid.
constexpr std::array<LoupeZoom, 7> kLoupeZooms{
    {{14, 4}, {11, 5}, {9, 6}, kDefaultLoupeZoom, {4, 12}, {2, 24}, {1, 40}}};
static_assert(kLoupeZooms.back().radius < kLoupeGap && kLoupeZooms.front().radius < kLoupeGap);

}  // namespace

LoupeZoom ZoomedLoupe(const LoupeZoom& zoom, int steps) {
  auto at = std::find(kLoupeZooms.begin(), kLoupeZooms.end(), zoom);
  if (at == kLoupeZooms.end())
    at = std::find(kLoupeZooms.begin(), kLoupeZooms.end(), kDefaultLoupeZoom);
  const int index = static_cast<int>(at - kLoupeZooms.begin());
  const int last = static_cast<int>(kLoupeZooms.size()) - 1;
  return kLoupeZooms[static_cast<std::size_t>(std::clamp(index + steps, 0, last))];
}

Rect LoupeCellRect(int dx, int dy, const LoupeZoom& zoom) {
  const int first = kLoupeBorder + zoom.Inset();
  return {first + (dx + zoom.radius) * zoom.cell, first + (dy + zoom.radius) * zoom.cell, zoom.cell,
          zoom.cell};
}

TColor LoupeFrameColor(TColor centre) {
  // Relative brightness with the usual weights for red, green and blue.
  const int brightness = 299 * RedOf(centre) + 587 * GreenOf(centre) + 114 * BlueOf(centre);
  return brightness >= 128 * 1000 ? clBlack : clWhite;
}

std::array<std::string, kLoupeTextLines> LoupeTexts(TColor centre, std::optional<TColor> current) {
  return {FormNamed(kHtmlForm).text(centre), FormNamed(kChannelsForm).text(centre),
          current ? ContrastLine(ContrastOf(centre, *current)) : std::string()};
}

std::string LoupeContrastWords(TColor centre, std::optional<TColor> current) {
  return current ? ContrastWords(ContrastOf(centre, *current)) : std::string();
}

Point ArrowStep(ArrowKey key, bool ctrl) {
  const int step = ctrl ? 10 : 1;
  switch (key) {
    case ArrowKey::kLeft:
      return {-step, 0};
    case ArrowKey::kRight:
      return {step, 0};
    case ArrowKey::kUp:
      return {0, -step};
    case ArrowKey::kDown:
      return {0, step};
  }
  return {};
}

TellThrottle::Action TellThrottle::Changed(std::int64_t nowMs) {
  if (waiting_) return Action::kWaiting;
  if (!lastTold_ || nowMs - *lastTold_ >= interval_) {
    lastTold_ = nowMs;
    return Action::kTellNow;
  }
  waiting_ = true;
  return Action::kTellLater;
}

std::int64_t TellThrottle::DueIn(std::int64_t nowMs) const {
  if (!lastTold_) return 0;
  return std::max<std::int64_t>(0, *lastTold_ + interval_ - nowMs);
}

void TellThrottle::Fired(std::int64_t nowMs) {
  waiting_ = false;
  lastTold_ = nowMs;
}

void TellThrottle::Reset() {
  waiting_ = false;
  lastTold_.reset();
}

}  // namespace picker
