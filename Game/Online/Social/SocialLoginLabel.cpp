#include "Game/Online/Social/SocialLoginLabel.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialLocalUser.h"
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

void SocialLoginLabel::Start() {
    Instance = sr::Ref<SocialLoginLabel>(this);
    EventBus::Listen<Events::SocialNetworkLoggedIn>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void SocialLoginLabel::Update() {
    if (!refreshed && Localization::get_StringTable() != nullptr) RefreshOnce();
}

void SocialLoginLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SocialLoginLabel::UpdateLabel(bool loggedIn) {
    if (Instance == nullptr || Instance->label == nullptr) return;
    Instance->label->SetKeyAndShow(sr::Str(loggedIn ? SocialNames::SocialLoginOnKey : SocialNames::SocialLoginOffKey));
}

void SocialLoginLabel::Refresh() {
    const auto* user = dynamic_cast<const SocialLocalUser*>(OrvanEngine::Social::get_localUser().get());
    UpdateLabel(user != nullptr && user->get_IsSocialLoggedIn());
}

void SocialLoginLabel::RefreshOnce() {
    if (refreshed) return;
    Refresh();
    refreshed = true;
}

}  // namespace Game
