// What assistive technology hears of the hue-saturation strip: its frames as panes and
// its boxes as canvases whose description is their marker, all heard as not showing
// while the compact window cuts them off.
#pragma once

namespace picker {

// Installs the strip's interfaces; once per program.
void InstallHueSatAccessibility();

}  // namespace picker
