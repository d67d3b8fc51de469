#pragma once

namespace sr {
class Image;
}

namespace Panelkit {

// Adds the kit's tweens, helpers and click-trigger components to its image.
void RegisterPanelkitTweensAndTools(sr::Image* image);

}  // namespace Panelkit
