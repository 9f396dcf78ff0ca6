// The loupe that shows the screen's device pixels around the pick's hot spot while the
// user aims: its size and layout, where it goes beside the hot spot, the texts under the
// pixels, and how often assistive technology hears the colour. No widget here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/screengeometry.h"
#include "colour/tcolor.h"

namespace picker {

// The loupe shows (2 × kLoupeRadius + 1)² device pixels, each as a square of kLoupeCell
// logical pixels, inside a one-pixel border, above three lines of text.
constexpr int kLoupeRadius = 7;
constexpr int kLoupeSpan = 2 * kLoupeRadius + 1;
constexpr int kLoupeCell = 8;
constexpr int kLoupeBorder = 1;
constexpr int kLoupeTextLine = 14;
constexpr int kLoupeWidth = 2 * kLoupeBorder + kLoupeSpan * kLoupeCell;
constexpr int kLoupeTextLines = 3;
constexpr int kLoupeHeight = kLoupeWidth + kLoupeTextLines * kLoupeTextLine + kLoupeBorder;
// Logical pixels between the hot spot and the loupe's nearest corner: clear of the
// cross-hair cursor, and more device pixels than kLoupeRadius at any scale of 1 or more,
// so the loupe never lies on the pixels it shows.
constexpr int kLoupeGap = 16;

// The loupe's top-left corner, in the same (logical) coordinates as `hotSpot` and
// `screen`: below and right of the hot spot, flipped to the other side of it on each
// axis where it would leave the screen, and pushed inside the screen where neither side
// has room.
Point PlaceLoupe(Point hotSpot, const Rect& screen, int width = kLoupeWidth,
                 int height = kLoupeHeight, int gap = kLoupeGap);

// The loupe's top-left corner, in desktop (logical) coordinates, for the hot spot at the
// device pixel `device`: beside it on the screen that holds it, or on the first screen
// (the primary one) when none does; nothing without screens.
std::optional<Point> PlaceLoupeAtDevicePixel(Point device, const std::vector<ScreenArea>& screens);

// Whether a loupe whose top-left corner is at the logical point `topLeft` covers any of
// the device pixels it shows for the hot spot at `device` (its own image would then show
// the loupe).
bool LoupeCoversItsPixels(Point topLeft, Point device, const std::vector<ScreenArea>& screens,
                          int radius = kLoupeRadius);

// A magnification of the loupe, turned with the wheel: (2 × radius + 1)² device pixels in
// squares of `cell` logical pixels, centred in the grid of the loupe, whose size never
// changes. An odd count, so that one square is the framed centre.
struct LoupeZoom {
  int radius = kLoupeRadius;
  int cell = kLoupeCell;

  int Span() const { return 2 * radius + 1; }
  // Logical pixels between the border and the first square: a grid smaller than the
  // loupe's sits in its middle.
  int Inset() const { return (kLoupeSpan * kLoupeCell - Span() * cell) / 2; }
  bool operator==(const LoupeZoom&) const = default;
};

// The magnification the loupe starts with (15 device pixels of 8 × 8), and the one
// `steps` wheel notches away from `zoom` (positive: fewer, larger squares), held within
// the largest and the smallest squares. Every radius stays below kLoupeGap, so the loupe
// still never lies on the pixels it shows.
constexpr LoupeZoom kDefaultLoupeZoom{};
LoupeZoom ZoomedLoupe(const LoupeZoom& zoom, int steps);

// The loupe's square for the device pixel `dx`, `dy` away from the hot spot (each
// -radius..radius of `zoom`), in the loupe's logical pixels.
Rect LoupeCellRect(int dx, int dy, const LoupeZoom& zoom = kDefaultLoupeZoom);

// The outline drawn around the centre square: black on light pixels, white on dark ones,
// so that it shows against the pixel it frames.
TColor LoupeFrameColor(TColor centre);

// The lines under the pixels: the centre colour as the copy menu's HTML form
// ("#FF8000;") and as its channels ("R=255,G=128,B=000"), then its contrast as text on
// `current`, the current colour ("4.52:1 AA · Lc 68"; empty without one).
std::array<std::string, kLoupeTextLines> LoupeTexts(TColor centre,
                                                    std::optional<TColor> current = std::nullopt);

// The third line in words, for assistive technology: "contrast 4.52 to 1, AA, Lc 68";
// empty without a current colour.
std::string LoupeContrastWords(TColor centre, std::optional<TColor> current);

// The device-pixel step of an arrow key while aiming: one pixel, ten with Ctrl.
enum class ArrowKey { kLeft, kRight, kUp, kDown };
Point ArrowStep(ArrowKey key, bool ctrl);

// Limits how often a changing text is told to assistive technology: at most once per
// interval, and the last change always told in the end.
class TellThrottle {
 public:
  enum class Action {
    kTellNow,    // tell the text now
    kTellLater,  // start a timer of DueIn() milliseconds, then call Fired()
    kWaiting,    // a timer runs already; it will tell the latest text
  };
  explicit TellThrottle(std::int64_t intervalMs) : interval_(intervalMs) {}

  // The text changed at `nowMs`.
  Action Changed(std::int64_t nowMs);
  // Milliseconds from `nowMs` until the waiting text is due.
  std::int64_t DueIn(std::int64_t nowMs) const;
  // The timer ran out at `nowMs`: the latest text is told now.
  void Fired(std::int64_t nowMs);
  // Forgets everything (the loupe was hidden).
  void Reset();

 private:
  std::int64_t interval_;
  std::optional<std::int64_t> lastTold_;
  bool waiting_ = false;
};

}  // namespace picker
