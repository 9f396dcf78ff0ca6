#include "colour/colourforms.h"

#include <array>

#include "base/errors.h"
#include "colour/colortexts.h"
#include "colour/cssforms.h"

namespace picker {

namespace {

template <std::size_t kIndex>
std::string CopyText(TColor rgb) {
  return ColorToTexts(rgb)[kIndex];
}

constexpr std::array<ColourForm, 6> kCopyForms = {{
    {kChannelsForm, CopyText<0>},
    {"Colour constant", CopyText<1>},
    {"RGB call", CopyText<2>},
    {"TColor constructor", CopyText<3>},
    {"TColor cast", CopyText<4>},
    {kHtmlForm, CopyText<5>},
}};

constexpr std::array<ColourForm, 7> kMoreForms = {{
    {"CSS hexadecimal", CssHexText},
    {"CSS rgb", CssRgbText},
    {"CSS hsl", CssHslText},
    {"CSS oklch", CssOklchText},
    {"Hexadecimal integer", HexIntegerText},
    {"Shader vector", ShaderVectorText},
    {"CSS name", CssNameText},
}};

}  // namespace

std::span<const ColourForm> CopyForms() {
  return kCopyForms;
}

std::span<const ColourForm> MoreForms() {
  return kMoreForms;
}

const ColourForm& FormNamed(std::string_view name) {
  for (std::span<const ColourForm> forms : {CopyForms(), MoreForms()}) {
    for (const ColourForm& form : forms) {
      if (form.name == name) return form;
    }
  }
  throw Exception("No colour form is named " + std::string(name));
}

}  // namespace picker
