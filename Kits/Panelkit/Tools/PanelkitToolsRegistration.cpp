#include "Kits/Panelkit/Tools/PanelkitToolsRegistration.h"

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/Tools/UIAnimationPlayback.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "Kits/Panelkit/Tools/UIPlaySound.h"
#include "Kits/Panelkit/Tools/UITweenTrigger.h"
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenRotation.h"
#include "Kits/Panelkit/Tweens/TweenAlpha.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"

namespace Panelkit {

void RegisterPanelkitTweensAndTools(sr::Image* image) {
    image->Add<TweenStyle>();
    image->Add<UITween>();
    image->Add<TweenPosition>();
    image->Add<TweenScale>();
    image->Add<TweenAlpha>();
    image->Add<TweenRotation>();
    image->Add<PanelkitTime>();
    image->Add<PanelkitTools>();
    image->Add<UIAnimationPlayback>();
    image->Add<UIPlayAnimation>();
    image->Add<UITweenTrigger>();
    image->Add<UIPlaySound>();
    image->Add<UIMessageTrigger>();
}

}  // namespace Panelkit
