#include "Game/Online/LaunchLink.h"

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Application.h"

namespace Game {

sr::Ref<LaunchLink> LaunchLink::GetCurrent() {
    if (current != nullptr && !current->IsEmpty() && !current->consumed) return current;
    auto link = sr::New<LaunchLink>();
    link->url = NativeUtils::TakeLaunchUrl();
    current = link;
    return link;
}

bool LaunchLink::TryGetTarget(sr::Ref<System::String>& target) const {
    target = sr::Str("");
    const sr::Ref<System::String> marker = sr::Str(LaunchLinkNames::LaunchLinkMarker);
    if (IsEmpty() || url->get_Length() <= marker->get_Length()) return false;
    const int32_t at = url->IndexOf(marker);
    if (at < 0) return false;
    target = url->Substring(at + marker->get_Length());
    return true;
}

void UpdateCheck::Awake() {
    if (instance != nullptr && instance.get() != this) {
        Destroy(sr::Ref<OrvanEngine::Object>(this));
        return;
    }
    instance = sr::Ref<UpdateCheck>(this);
}

bool UpdateCheck::IsUpdateRequired() {
    if (!GameConfig::get_IsLoaded()) return false;
    const sr::Ref<ConfigEntry> entry =
        GameConfig::FindEntry(sr::Str(LaunchLinkNames::UpdateSection), sr::Str(LaunchLinkNames::MinimumVersionKey));
    if (entry == nullptr) return false;
    sr::Ref<System::String> version;
    if (!ConfigParser::TryGetString(entry, version) || version == nullptr) return false;
    if (!VersionUtil::IsValidVersion(version)) return false;  // fewer than three numbers: nothing required
    return VersionUtil::CompareVersions(version, sr::Str(Names::ApplicationVersion), 2) == 1;
}

void UpdateCheck::OpenUpdatePage() { OrvanEngine::Application::OpenURL(sr::Str(LaunchLinkNames::UpdatePageUrl)); }

void LaunchLinkScreenOpener::Start() {
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
}

void LaunchLinkScreenOpener::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void LaunchLinkScreenOpener::OnGameFlowStateSettled(GameFlowState state) {
    if (state != GameFlowState::Menu) return;
    const sr::Ref<LaunchLink> link = LaunchLink::GetCurrent();
    sr::Ref<System::String> target;
    if (link == nullptr || link->consumed || !link->TryGetTarget(target)) return;
    link->consumed = true;
    MenuScreenManager::FindScreen(target);
}

void OfflineScreenButton::ShowIfOffline() {
    if (NetworkStatus::IsInternetReachable()) return;
    MenuScreenManager::FindScreen(sr::Str(LaunchLinkNames::NoInternetScreenName));
}

}  // namespace Game
