#include "Kits/Panelkit/Controls/PanelkitControlsRegistration.h"

#include "Kits/Panelkit/Controls/PanelkitInput.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/Controls/UIButtonScale.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/Controls/UIToggle.h"
#include "Kits/Panelkit/UICallback.h"

namespace Panelkit {

void RegisterPanelkitControls(sr::Image* image) {
    image->Add<UICallback>();
    image->Add<UIButton>();
    image->Add<UIToggle>();
    image->Add<UIProgressBar>();
    image->Add<UIButtonScale>();
    image->Add<UIEventListener>();
    image->Add<PanelkitInput>();
}

}  // namespace Panelkit
