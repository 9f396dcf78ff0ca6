#include "platform/core/screenblock.h"

#include <algorithm>
#include <array>
#include <bit>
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

namespace {

// A mask of eight bits on a byte boundary: the channel is that byte of the pixel as it is.
bool IsByteMask(std::uint32_t mask) {
  if (mask == 0) return false;
  const int shift = std::countr_zero(mask);
  return shift % 8 == 0 && (mask >> shift) == 0xFF;
}

}  // namespace

PixelBlock BlockFromImage(Point centre, int radius, const Rect& area,
                          std::span<const std::uint8_t> data, std::size_t stride,
                          const PixelFormat& format) {
  PixelBlock block = EmptyBlock(centre, radius);
  const std::size_t bytes = static_cast<std::size_t>(std::max(format.bitsPerPixel / 8, 1));
  // The format is checked once for the whole block, not for each pixel.
  const std::array<std::uint8_t, 4> zero{};
  if (!DecodePixel(std::span(zero).first(std::min<std::size_t>(bytes, zero.size())), format)) {
    return block;
  }
  // The usual 32-bit visual (a byte per channel) is read straight from its bytes.
  const bool byteChannels = format.bitsPerPixel == 32 && IsByteMask(format.redMask) &&
                            IsByteMask(format.greenMask) && IsByteMask(format.blueMask);
  const int redShift = std::countr_zero(format.redMask);
  const int greenShift = std::countr_zero(format.greenMask);
  const int blueShift = std::countr_zero(format.blueMask);
  // Only the rows and columns of `area` that fall inside the block.
  const int firstRow = std::max(0, centre.y - radius - area.top);
  const int endRow = std::min(area.height, centre.y + radius + 1 - area.top);
  const int firstCol = std::max(0, centre.x - radius - area.left);
  const int endCol = std::min(area.width, centre.x + radius + 1 - area.left);
  for (int row = firstRow; row < endRow; ++row) {
    const int dy = area.top + row - centre.y;
    TColor* out = &block.pixels[static_cast<std::size_t>((dy + radius) * block.Span())];
    for (int col = firstCol; col < endCol; ++col) {
      const std::size_t at =
          static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(col) * bytes;
      if (at + bytes > data.size()) continue;
      const int dx = area.left + col - centre.x;
      if (byteChannels) {
        const std::uint8_t* p = data.data() + at;
        const std::uint32_t value =
            format.msbFirst ? (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                  (std::uint32_t{p[2]} << 8) | p[3]
                            : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                  (std::uint32_t{p[1]} << 8) | p[0];
        out[dx + radius] = RgbColor(static_cast<std::uint8_t>(value >> redShift),
                                    static_cast<std::uint8_t>(value >> greenShift),
                                    static_cast<std::uint8_t>(value >> blueShift));
        continue;
      }
      const std::optional<TColor> color = DecodePixel(data.subspan(at, bytes), format);
      if (color) out[dx + radius] = *color;
    }
  }
  return block;
}

}  // namespace picker
