#include "platform/freedesktop/portalcolorpicker.h"

#include <QDBusArgument>
#include <QVariantMap>

#include "platform/core/screenpicklogic.h"
#include "platform/freedesktop/portalrequest.h"

namespace picker {

namespace {

const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
constexpr uint kFirstVersionWithPickColor = 2;

// The colour of a successful pick's results: three fractions 0..1.
std::optional<TColor> ColourOfResults(const QVariantMap& results) {
  const QVariant color = results.value("color");
  if (!color.canConvert<QDBusArgument>()) return std::nullopt;
  const QDBusArgument argument = color.value<QDBusArgument>();
  if (argument.currentSignature() != "(ddd)") return std::nullopt;
  double red = 0, green = 0, blue = 0;
  argument.beginStructure();
  argument >> red >> green >> blue;
  argument.endStructure();
  return ColorFromFractions(red, green, blue);
}

}  // namespace

PortalColorPicker::PortalColorPicker(std::chrono::milliseconds answerBound,
                                     std::chrono::milliseconds pickBound)
    : answerBound_(answerBound), pickBound_(pickBound) {}

bool PortalColorPicker::Available() const {
  return PortalVersion(kScreenshot, answerBound_) >= kFirstVersionWithPickColor;
}

PortalPick PortalColorPicker::Pick() const {
  // The wait runs the program's events: a second pick started meanwhile would stack a
  // second overlay on the first, so it gives no colour instead.
  if (picking_) return {};
  picking_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{picking_};
  const std::optional<PortalAnswer> answer =
      AskPortal(kScreenshot, "PickColor", {}, answerBound_, pickBound_);
  if (!answer) return {std::nullopt, true};
  if (answer->code != 0) return {};
  const std::optional<TColor> colour = ColourOfResults(answer->results);
  return {colour, !colour};
}

}  // namespace picker
