#pragma once

namespace sr {
class Image;
}

namespace Panelkit {

// Adds the controls and the touch input (UICallback, UIButton, UIToggle,
// UIProgressBar, UIButtonScale, UIEventListener, PanelkitInput) to the
// kit's image.
void RegisterPanelkitControls(sr::Image* image);

}  // namespace Panelkit
