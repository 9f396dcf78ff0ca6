// A pointer held inside a control from the relative motion of the mouse, for a display
// that holds the visible pointer only to the whole window: the drag goes on from where
// the held point is, and moving back moves it back at once. No display connection here.
#pragma once

namespace picker {

// A point inside a `width` × `height` control, in device pixels from its top-left.
class HeldPointer {
 public:
  HeldPointer(int x, int y, int width, int height);

  // Moves the point by one step of the mouse; true when the held pixel changed.
  bool Follow(double dx, double dy);

  int X() const { return Pixel(x_, width_); }
  int Y() const { return Pixel(y_, height_); }

 private:
  static int Pixel(double at, int extent);
  static double Clamp(double at, int extent);

  double x_, y_;
  int width_, height_;
};

}  // namespace picker
