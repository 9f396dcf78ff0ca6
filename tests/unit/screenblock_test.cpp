#include "platform/core/screenblock.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

// A plain monitor and one scaled by 2 right of it (1024 device pixels shown as 512).
const std::vector<ScreenArea> kScreens = {{0, 0, 1024, 768, 1.0}, {1024, 0, 512, 384, 2.0}};

TEST(BlockOnScreen, ClippedToTheScreenHoldingTheCentre) {
  struct Case {
    const char* name;
    Point centre;
    std::optional<Rect> area;
  } cases[] = {
      {"inside", {100, 100}, Rect{93, 93, 15, 15}},
      {"top left corner", {0, 0}, Rect{0, 0, 8, 8}},
      {"bottom right corner of the scaled screen", {2047, 767}, Rect{2040, 760, 8, 8}},
      {"left edge of the scaled screen: nothing of the other", {1025, 300}, Rect{1024, 293, 9, 15}},
      {"right edge of the plain screen", {1020, 300}, Rect{1013, 293, 11, 15}},
      {"on no screen", {3000, 10}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BlockOnScreen(c.centre, 7, kScreens), c.area) << c.name;
}

TEST(BlockFromImage, RowsWithPaddingLandAtTheirOffsets) {
  // A 3 x 2 area of 32-bit little-endian pixels (0x00RRGGBB), rows padded to 16 bytes,
  // left of and above the centre's row: the rest of the block stays empty.
  const Rect area{8, 9, 3, 2};
  std::vector<std::uint8_t> data(32, 0);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      std::uint8_t* p = &data[static_cast<std::size_t>(row * 16 + col * 4)];
      p[0] = static_cast<std::uint8_t>(col);         // blue
      p[1] = static_cast<std::uint8_t>(row);         // green
      p[2] = static_cast<std::uint8_t>(0xA0 + col);  // red
    }
  }
  const PixelBlock block = BlockFromImage({10, 10}, 2, area, data, 16, PixelFormat{});
  ASSERT_EQ(block.pixels.size(), 25u);
  EXPECT_EQ(block.At(-2, -1), RgbColor(0xA0, 0, 0));
  EXPECT_EQ(block.At(0, -1), RgbColor(0xA2, 0, 2));
  EXPECT_EQ(block.At(-1, 0), RgbColor(0xA1, 1, 1));
  EXPECT_EQ(block.Centre(), RgbColor(0xA2, 1, 2));
  EXPECT_EQ(block.At(1, 0), kNoPixel);
  EXPECT_EQ(block.At(0, -2), kNoPixel);
  EXPECT_EQ(block.At(2, 2), kNoPixel);
}

TEST(BlockFromImage, DecodesAsTheOnePixelRead) {
  // 16-bit 5-6-5 pixels, most significant byte first: the same as DecodePixel gives.
  const PixelFormat format{16, true, 0xF800, 0x07E0, 0x001F};
  const std::vector<std::uint8_t> data = {0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F, 0xFF, 0xFF};
  const PixelBlock block = BlockFromImage({1, 0}, 1, {0, 0, 4, 1}, data, 8, format);
  EXPECT_EQ(block.At(-1, 0), DecodePixel(std::span(data).subspan(0, 2), format));
  EXPECT_EQ(block.At(-1, 0), RgbColor(255, 0, 0));
  EXPECT_EQ(block.Centre(), RgbColor(0, 255, 0));
  EXPECT_EQ(block.At(1, 0), RgbColor(0, 0, 255));
  EXPECT_EQ(block.At(0, 1), kNoPixel);
}

TEST(BlockFromImage, EveryFormatAsTheOnePixelRead) {
  // Each pixel of the block decodes as DecodePixel reads it alone, in the usual 32-bit
  // layout and in the others; a format DecodePixel refuses, or data cut short, gives
  // kNoPixel.
  const struct Case {
    const char* name;
    PixelFormat format;
  } cases[] = {
      {"32-bit RGB, least significant byte first", {32, false, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"32-bit RGB, most significant byte first", {32, true, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"32-bit BGR in the high bytes", {32, false, 0x0000FF00, 0x00FF0000, 0xFF000000}},
      {"32-bit 10-bit channels", {32, false, 0x3FF00000, 0x000FFC00, 0x000003FF}},
      {"24-bit RGB", {24, false, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"16-bit 5-6-5", {16, false, 0xF800, 0x07E0, 0x001F}},
      {"a mask with a gap", {32, false, 0xFF00FF, 0x00FF00, 0x000000}},
      {"12 bits a pixel", {12, false, 0xF00, 0x0F0, 0x00F}},
  };
  for (const Case& c : cases) {
    const std::size_t bytes = static_cast<std::size_t>(std::max(c.format.bitsPerPixel / 8, 1));
    const Rect area{0, 0, 3, 3};
    const std::size_t stride = 3 * bytes + 1;
    std::vector<std::uint8_t> data(3 * stride - 2);  // the last pixel cut short
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const PixelBlock block = BlockFromImage({1, 1}, 1, area, data, stride, c.format);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const std::size_t at = static_cast<std::size_t>(row) * stride + col * bytes;
        const std::optional<TColor> one =
            at + bytes <= data.size() ? DecodePixel(std::span(data).subspan(at, bytes), c.format)
                                      : std::nullopt;
        EXPECT_EQ(block.At(col - 1, row - 1), one.value_or(kNoPixel))
            << c.name << " at " << col << "," << row;
      }
    }
  }
}

TEST(EmptyBlock, NoPixelAnywhere) {
  const PixelBlock block = EmptyBlock({5, 5}, 7);
  EXPECT_EQ(block.Span(), 15);
  for (TColor c : block.pixels) EXPECT_EQ(c, kNoPixel);
}

}  // namespace
}  // namespace picker
