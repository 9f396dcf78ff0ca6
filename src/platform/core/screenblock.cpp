#include "platform/core/screenblock.h"

#include <algorithm>
#include <cmath>

namespace picker {

std::optional<Rect> BlockOnScreen(Point centre, int radius,
                                  const std::vector<ScreenArea>& screens) {
  const std::optional<std::size_t> index = ScreenOfDevicePixel(centre, screens);
  if (!index) return std::nullopt;
  const Rect screen = DeviceRectOf(screens[*index]);
  const int left = std::max(centre.x - radius, screen.left);
  const int top = std::max(centre.y - radius, screen.top);
  const int right = std::min(centre.x + radius + 1, screen.left + screen.width);
  const int bottom = std::min(centre.y + radius + 1, screen.top + screen.height);
  return Rect{left, top, right - left, bottom - top};
}

PixelBlock EmptyBlock(Point centre, int radius) {
  PixelBlock block{centre, radius, {}};
  block.pixels.assign(static_cast<std::size_t>(block.Span() * block.Span()), kNoPixel);
  return block;
}

PixelBlock BlockFromImage(Point centre, int radius, const Rect& area,
                          std::span<const std::uint8_t> data, std::size_t stride,
                          const PixelFormat& format) {
  PixelBlock block = EmptyBlock(centre, radius);
  const std::size_t bytes = static_cast<std::size_t>(std::max(format.bitsPerPixel / 8, 1));
  for (int row = 0; row < area.height; ++row) {
    for (int col = 0; col < area.width; ++col) {
      const std::size_t at =
          static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(col) * bytes;
      if (at + bytes > data.size()) continue;
      const std::optional<TColor> color = DecodePixel(data.subspan(at, bytes), format);
      if (!color) continue;
      const int dx = area.left + col - centre.x;
      const int dy = area.top + row - centre.y;
      if (dx < -radius || dx > radius || dy < -radius || dy > radius) continue;
      block.pixels[static_cast<std::size_t>((dy + radius) * block.Span() + dx + radius)] = *color;
    }
  }
  return block;
}

}  // namespace picker
