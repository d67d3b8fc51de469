#include "Game/Online/InterstitialTriggers.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Online/NativeAds.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Notifications.h"

namespace Game {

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

void RepeatPlacementTrigger::OnEnable() {
    if ((Flags & kSeen) != 0 && placement != nullptr) placement->Show();
    Flags |= kSeen;
}

void AdKeywordReporter::Start() { EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this)); }

void AdKeywordReporter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void AdKeywordReporter::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Menu) Report();
}

void AdKeywordReporter::Report() {
    if (!Pending) return;
    const sr::Ref<sr::Array<int32_t>> counters = PlayerStats::get_Data().ints;
    if (counters.get() == nullptr || counters->Length() <= 96) return;
    const auto append = [](std::string_view keyword) { NativeAds::AppendString(sr::Str(keyword)); };
    if ((*counters)[96] >= 3) append(Names::AdKeywordK1);
    if ((*counters)[96] >= 5) append(Names::AdKeywordK2);
    if ((*counters)[90] >= 1) append(Names::AdKeywordK3);
    if ((*counters)[90] >= 3) append(Names::AdKeywordK4);
    for (int32_t i = 1; i < sr::EnumMemberCount<CharacterId>(); ++i)
        if (CharacterSelection::IsCharacterUnlocked(i)) {
            append(Names::AdKeywordK5);
            break;
        }
    append(FeatureSwitches::get_AlternateMode() ? Names::AdKeywordK6 : Names::AdKeywordK7);
    NativeAds::ReservedD();
    Pending = false;
}

void InterstitialSettings::Start() {
    Instance = sr::Ref<InterstitialSettings>(this);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    if (GameConfig::get_Flag()) ReadConfig();
}

void InterstitialSettings::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void InterstitialSettings::ReadConfig() {
    const sr::Ref<System::String> section = sr::Str(Names::InterstitialSection);
    const auto key = [](std::string_view name) { return sr::Str(name); };
    Read = true;
    Enabled = GameConfig::GetBool(true, section, key(Names::InterstitialEnabledKey));
    if (!Enabled) return;
    IntervalA = GameConfig::GetInt(2, section, key(Names::InterstitialIntervalAKey));
    IntervalB = GameConfig::GetInt(3, section, key(Names::InterstitialIntervalBKey));
    SkipCountCheck = GameConfig::GetBool(true, section, key(Names::InterstitialSkipCountCheckKey));
    MinCount = GameConfig::GetInt(0, section, key(Names::InterstitialMinCountKey));
}

}  // namespace Game
