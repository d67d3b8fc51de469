#include "Game/Online/ResumeInterstitial.h"

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/AdPlacements.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Notifications.h"

namespace Game {

using OrvanEngine::NotificationServices;

namespace {

using OrvanEngine::NotificationServices;
sr::Ref<TimedAdPlacement> AddPlacement(OrvanEngine::GameObject& object, std::string_view location) {
    sr::Ref<TimedAdPlacement> placement = object.AddComponent<TimedAdPlacement>();
    placement->set_Location(sr::Str(location));
    return placement;
}

}  // namespace

void ResumeInterstitial::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::GamePaused>(self);
    EventBus::Listen<Events::RunEnded>(self);
    notificationPlacement = AddPlacement(*get_gameObject(), Names::NotificationAdLocation);
    defaultPlacement = AddPlacement(*get_gameObject(), Names::MainMenuAdLocation);
}

void ResumeInterstitial::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// The engine's remote notifications stay for the menus, which follow their
// links later: the ones counted here are only marked as seen.
int32_t ResumeInterstitial::NewNotifications() {
    const int32_t count = NotificationServices::get_remoteNotificationCount();
    if (seenNotifications > count) seenNotifications = count;
    return count - seenNotifications;
}

void ResumeInterstitial::TryShow() {
    if (NewNotifications() > 0) Flags |= kPending;
    constexpr int32_t kArmed = kReady | kAlertsOn | kPending;
    if ((Flags & kArmed) != kArmed) return;
    const sr::Ref<TimedAdPlacement> placement = NewNotifications() > 0 ? notificationPlacement : defaultPlacement;
    AdPlacement::HideAll();
    if (placement != nullptr) placement->Show();
    Flags &= ~kPending;
    seenNotifications = NotificationServices::get_remoteNotificationCount();
}

void ResumeInterstitial::OnApplicationPause(bool paused) {
    if (!paused) Flags |= kPending;
}

void ResumeInterstitial::OnGameFlowStateChanged(GameFlowState state) {
    if (state != GameFlowState::Menu) return;
    Flags |= kReady | kAlertsOn;
    if ((Flags & kInitialised) == 0) Flags |= kPending;
    Flags |= kInitialised;
    NativeAds::SetPushAlertsEnabled(true);
}

void ResumeInterstitial::SetAlerts(bool on) {
    Flags = on ? (Flags | kAlertsOn) : (Flags & ~kAlertsOn);
    NativeAds::SetPushAlertsEnabled(on);
}

}  // namespace Game
