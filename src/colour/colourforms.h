// The text forms of a colour that the copy menu offers, as one ordered list: each form has
// a name that assistive technology reads and a function that writes the colour in it.
// The menu, the loupe and the notices all read this list, so a new form is one entry.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "colour/tcolor.h"

namespace picker {

struct ColourForm {
  // What the form is, for assistive technology and for finding it by name.
  std::string_view name;
  // The colour, resolved to plain RGB, in this form; the empty text where the form does
  // not apply to the colour (the menu then leaves it out).
  std::string (*text)(TColor rgb);
};

// The six forms of the copy menu, in menu order.
std::span<const ColourForm> CopyForms();

// The forms the longer copy menu offers after the six, in menu order.
std::span<const ColourForm> MoreForms();

// The form of either list with this name; throws picker::Exception for an unknown name.
const ColourForm& FormNamed(std::string_view name);

// The names of the forms that the loupe shows under its pixels.
inline constexpr std::string_view kHtmlForm = "HTML colour";
inline constexpr std::string_view kChannelsForm = "Channels";

}  // namespace picker
