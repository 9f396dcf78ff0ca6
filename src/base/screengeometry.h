// Pixel maths between the program's logical pixels and the display's device pixels, the
// screens of the desktop and which holds a point, the size of a window together with the
// frame the window manager puts around it, and where such a window lands when centred.
// The one set of point and rectangle types of the program's pure code.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace picker {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }   // one past the last column
  int Bottom() const { return top + height; }  // one past the last row
  bool Intersects(const Rect& o) const {
    return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// One screen as the toolkit describes it: its desktop (logical) rectangle and the number
// of device pixels per logical pixel. The toolkit keeps a screen's top-left corner in
// device pixels and scales only its extent, so the device rectangle starts at the same
// corner and is `ratio` times as large.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;   // logical pixels
  int height = 0;  // logical pixels
  double ratio = 1.0;
  Rect Logical() const { return {left, top, width, height}; }
};

// The device rectangle of a screen: its top-left corner as given, its extent scaled and
// rounded.
Rect DeviceRectOf(const ScreenArea& screen);

// The screen whose device rectangle holds the device pixel `device`; nothing between
// and beyond the screens.
std::optional<std::size_t> ScreenOfDevicePixel(Point device,
                                               const std::vector<ScreenArea>& screens);

// The screen whose logical rectangle holds the logical point `logical`.
std::optional<std::size_t> ScreenOfLogicalPoint(Point logical,
                                                const std::vector<ScreenArea>& screens);

// A logical point of `screen` as the device pixel it starts on.
Point LogicalToDevice(Point logical, const ScreenArea& screen);

// The logical pixel of `screen` that the device pixel `device` lies in.
Point DeviceToLogical(Point device, const ScreenArea& screen);

// Under a scale factor, logical pixel L is drawn over the device span from L * scale to
// (L + 1) * scale; images are drawn without smoothing, so a device pixel shows the
// logical pixel whose span holds the device pixel's centre. A centre on the border
// between two spans shows the earlier pixel, as the toolkit's raster engine draws it.
int LogicalPixelOfDevice(int device, double scale);

// The device pixel under a point given in logical units (a device position divided by
// the scale factor, as the toolkit reports pointer positions).
int DevicePixelOfPoint(double logical, double scale);

// Where a native child window lands, in device pixels, for a logical offset inside its
// top-level window: the offset scaled and rounded half up, as the toolkit places it.
int NativeOffset(int logical, double scale);

// The logical pixel a press picks, in a box whose own native window sits at
// `boxOffset` logical pixels inside the top-level window: the logical pixel drawn on the
// device pixel under the press. `local` is the press point in the box, in logical units.
int PressedPixel(double local, int boxOffset, double scale);

// The same for a press point given in the top-level window, in logical units, for a box
// `boxSize` logical pixels long. Only the device pixels of the box's own window are drawn
// for the box: a point outside that window gives a pixel outside the box, also where the
// device pixel's centre lies exactly on the box's edge.
int PressedPixelFromWindow(double inWindow, int boxOffset, int boxSize, double scale);

// The widths of the window manager's frame on each side of a window's client area.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct OuterSize {
  int width = 0, height = 0;
};

// The outer size of a window: its client area with the frame around it.
OuterSize FramedSize(int clientWidth, int clientHeight, const FrameExtents& frame);

// The desktop's work area: the screen without panels, right and bottom exclusive.
struct WorkArea {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowPos {
  int left = 0, top = 0;
};

// The window's top-left corner: half the room the work area's size leaves beside the
// window's outer size, truncated toward zero. The work area's own left and top are not
// added, so the window lands at the centre of an area of that size placed at the
// screen's origin; a window larger than the area gets a negative position.
WindowPos CenteredWindowPos(const WorkArea& area, int outerWidth, int outerHeight);

}  // namespace picker
