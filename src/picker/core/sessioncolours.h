// The colours taken during this session, for a menu of recent colours: newest first, each
// once, at most kSessionColourLimit. Nothing is kept after the program ends.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "colour/tcolor.h"

namespace picker {

inline constexpr std::size_t kSessionColourLimit = 16;

class SessionColours {
 public:
  // Puts the colour first: a colour already in the list moves to the front, and the
  // oldest falls off when the list would grow past the limit.
  void Take(TColor colour);

  // Newest first.
  std::span<const TColor> Colours() const { return colours_; }

 private:
  std::vector<TColor> colours_;
};

}  // namespace picker
