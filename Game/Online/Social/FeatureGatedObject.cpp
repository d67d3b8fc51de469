#include "Game/Online/Social/FeatureGatedObject.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Store/StoreNames.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"

namespace Game {

void FeatureGatedObject::Start() {
    allowedInMode1 = condition == 0;
    Apply();
    EventBus::Listen<Events::FeatureRestrictionsChanged>(sr::Ref<System::Object>(this));
}

void FeatureGatedObject::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void FeatureGatedObject::AllowInMode1() {
    allowedInMode1 = true;
    Apply();
}

void FeatureGatedObject::Apply() {
    const bool blocked = FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::SocialExtras));
    bool visible;
    if (mode == 0)
        visible = !blocked;
    else if (mode == 1)
        visible = allowedInMode1 && !blocked;
    else
        return;
    target->SetActive(visible);
    const sr::Ref<AnchorLayout> layout = GetComponent<AnchorLayout>();
    if (layout != nullptr && get_gameObject()->get_activeInHierarchy()) layout->Refresh();
}

}  // namespace Game
