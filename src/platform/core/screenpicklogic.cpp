#include "platform/core/screenpicklogic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>

namespace picker {

namespace {

// One channel of a masked pixel value, widened or narrowed to 0..255.
int Channel(std::uint32_t value, std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const std::uint32_t top = mask >> shift;
  const std::uint32_t raw = (value & mask) >> shift;
  return static_cast<int>((raw * 255 + top / 2) / top);
}

bool IsChannelMask(std::uint32_t mask) {
  if (mask == 0) return false;
  const std::uint32_t top = mask >> std::countr_zero(mask);
  return (top & (top + 1)) == 0;  // one run of set bits
}

}  // namespace

std::optional<TColor> DecodePixel(std::span<const std::uint8_t> data, const PixelFormat& format) {
  const int bytes = format.bitsPerPixel / 8;
  if (format.bitsPerPixel % 8 != 0 || bytes < 1 || bytes > 4) return std::nullopt;
  if (data.size() < static_cast<std::size_t>(bytes)) return std::nullopt;
  if (!IsChannelMask(format.redMask) || !IsChannelMask(format.greenMask) ||
      !IsChannelMask(format.blueMask)) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    const std::uint32_t byte = data[static_cast<std::size_t>(format.msbFirst ? i : bytes - 1 - i)];
    value = (value << 8) | byte;
  }
  return RgbColor(static_cast<std::uint8_t>(Channel(value, format.redMask)),
                  static_cast<std::uint8_t>(Channel(value, format.greenMask)),
                  static_cast<std::uint8_t>(Channel(value, format.blueMask)));
}

TColor ColorFromFractions(double red, double green, double blue) {
  auto byte = [](double f) {
    if (!(f > 0)) return std::uint8_t{0};  // also NaN
    return static_cast<std::uint8_t>(std::lround(std::min(f, 1.0) * 255));
  };
  return RgbColor(byte(red), byte(green), byte(blue));
}

namespace {

bool NamesOneOf(std::string_view currentDesktop, std::initializer_list<std::string_view> names) {
  for (std::size_t start = 0; start <= currentDesktop.size();) {
    const std::size_t end = std::min(currentDesktop.find(':', start), currentDesktop.size());
    const std::string_view name = currentDesktop.substr(start, end - start);
    for (std::string_view wanted : names) {
      if (name == wanted) return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string PortalPickFailureText(std::string_view currentDesktop) {
  std::string text = "The desktop's colour picker failed.";
  if (NamesOneOf(currentDesktop, {"sway", "Hyprland", "river", "Wayfire", "labwc", "wlroots"})) {
    text += " Its wlroots backend needs the programs grim and slurp.";
  }
  return text;
}

std::vector<ScreenSourceWay> ScreenSourceOrder(PlatformFamily family, std::string_view sessionType,
                                               std::string_view waylandDisplay,
                                               std::string_view currentDesktop) {
  using W = ScreenSourceWay;
  if (family == PlatformFamily::kNone) return {};
  const bool wayland =
      family == PlatformFamily::kWayland || sessionType == "wayland" || !waylandDisplay.empty();
  if (!wayland) return {W::kX11Live, W::kPortalPickColor};
  std::vector<W> order = {W::kWlrScreencopy, W::kKWinScreenShot};
  if (!NamesOneOf(currentDesktop, {"KDE"})) order.push_back(W::kPortalScreenshot);
  order.push_back(W::kPortalPickColor);
  if (family == PlatformFamily::kX11) order.push_back(W::kX11Live);
  return order;
}

}  // namespace picker
