#pragma once

namespace sr {
class Image;
}

namespace Panelkit {

// The image "Panelkit" ("Panelkit.dll") with every class of the kit.
sr::Image* RegisterImage_Panelkit();

}  // namespace Panelkit
