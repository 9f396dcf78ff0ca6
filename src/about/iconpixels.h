#pragma once

#include <cstdint>
#include <span>

namespace picker {

// One size of the program's icon as ready pixels: `size` rows of `size` 0xAARRGGBB values
// (not premultiplied), made at build time from the icon rendered at that size.
struct IconPixels {
  int size;
  const std::uint32_t* pixels;
};

// The sizes a window and the About window ask for, smallest first.
std::span<const IconPixels> ProgramIconPixels();

}  // namespace picker
