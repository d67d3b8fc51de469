#pragma once

namespace sr {
class Image;
}

namespace Panelkit {

// Adds the list components (scroll view, its drag forwarder, grid, centring)
// to the kit's image.
void RegisterPanelkitLists(sr::Image* image);

}  // namespace Panelkit
