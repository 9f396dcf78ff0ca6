// Which of the toolkit's screens a compositor's output is: a capture names its output as
// the compositor does, the picker shows it on the toolkit's screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/screengeometry.h"

namespace picker {

struct NamedPlace {
  std::string name;  // the output's name ("HDMI-A-1"); empty when unknown
  int x = 0;         // its top-left corner in the layout
  int y = 0;
};

// The screen of `output` among `screens`: the one of the same name, else the only one at
// the same top-left corner (an X server of a compositor may name its outputs otherwise);
// nothing when neither is found.
std::optional<std::size_t> ScreenOfOutput(const NamedPlace& output,
                                          const std::vector<NamedPlace>& screens);

// Where `screen` lies in one picture of the whole layout of `screens` (their toolkit
// rectangles) that is `width` x `height` pixels: the layout's bounding rectangle scaled to
// the picture, the same factor across and down. Nothing when the picture is not of that
// shape (to a pixel) or the screen is not one of the layout.
std::optional<Rect> PartOfLayoutPicture(const Rect& screen, const std::vector<Rect>& screens,
                                        int width, int height);

}  // namespace picker
