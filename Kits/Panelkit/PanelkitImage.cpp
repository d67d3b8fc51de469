#include "Kits/Panelkit/PanelkitImage.h"

#include "Kits/Panelkit/Controls/PanelkitControlsRegistration.h"
#include "Kits/Panelkit/Lists/PanelkitListsRegistration.h"
#include "Kits/Panelkit/Tools/PanelkitToolsRegistration.h"
#include "Kits/Panelkit/UIAtlas.h"
#include "Kits/Panelkit/UIFont.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"

namespace Panelkit {

sr::Image* RegisterImage_Panelkit() {
    sr::Image* image = sr::CreateImage("Panelkit");
    image->Add<UIRoot>();
    image->Add<UIAtlas>();
    image->Add<UIFont>();
    image->Add<AnchorPoint>();
    image->Add<UIWidget>();
    image->Add<UISprite>();
    image->Add<UITexture>();
    image->Add<UILabel>();
    image->Add<UIPanel>();
    RegisterPanelkitControls(image);
    RegisterPanelkitTweensAndTools(image);
    RegisterPanelkitLists(image);
    return image;
}

}  // namespace Panelkit
