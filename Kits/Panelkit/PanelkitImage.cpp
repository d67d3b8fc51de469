#include "Kits/Panelkit/PanelkitImage.h"

#include "Kits/Panelkit/Tools/PanelkitToolsRegistration.h"
#include "Kits/Panelkit/UICallback.h"

namespace Panelkit {

sr::Image* RegisterImage_Panelkit() {
    sr::Image* image = sr::CreateImage("Panelkit");
    image->Add<UICallback>();
    RegisterPanelkitTweensAndTools(image);
    return image;
}

}  // namespace Panelkit
