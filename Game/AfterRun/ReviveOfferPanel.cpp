#include "Game/AfterRun/ReviveOfferPanel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreNames.h"
#include "Game/Track/TrackServices.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Progress/MissionManager.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using State = ReviveOfferState;
using Element = ReviveOfferElements;
using OrvanEngine::SendMessageOptions;

namespace {

constexpr int32_t kTrackedKinds[] = {8, 9, 10, 20, 28, 30, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 49, 50};

// A goal's progress, -1 when it has none to show (none, or reached).
float Shown(float progress) { return progress < 1.f ? progress : -1.f; }

}  // namespace

// Static operations.

int32_t ReviveOfferPanel::GetReviveCost() {
    const auto item = Store::GetItem(sr::Str(ReviveItemId));
    if (item == nullptr || item->levels.get() == nullptr || item->levels->get_Count() == 0) return 0;
    return (*item->levels->prices)[0] * ReviveCostMultiplier;
}

ReviveOfferPanel::GameObjectRef ReviveOfferPanel::GetTopUpPanel() {
    if (!Exists()) return nullptr;
    const auto panel = PanelNavigator::FindPanel(Instance->topUpPanelKey);
    return panel != nullptr ? panel->get_gameObject() : nullptr;
}

bool ReviveOfferPanel::IsFreeReviveAvailable() { return ReviveOffer::CanReviveFree(); }
bool ReviveOfferPanel::IsPaidReviveAvailable(bool free) { return ReviveOffer::CanReviveBought(free); }
bool ReviveOfferPanel::IsVideoReviveAvailable(bool free) { return ReviveOffer::CanReviveByVideo(free); }

sr::Ref<sr::Array<int32_t>> ReviveOfferPanel::GetTrackedMissionKinds() {
    if (TrackedMissionKinds.get() == nullptr) {
        TrackedMissionKinds = sr::NewArray<int32_t>(static_cast<int32_t>(std::size(kTrackedKinds)));
        for (size_t i = 0; i < std::size(kTrackedKinds); ++i) (*TrackedMissionKinds)[int32_t(i)] = kTrackedKinds[i];
    }
    const auto copy = sr::NewArray<int32_t>(TrackedMissionKinds->Length());
    for (int32_t i = 0; i < copy->Length(); ++i) (*copy)[i] = (*TrackedMissionKinds)[i];
    return copy;
}

// Life.

void ReviveOfferPanel::Awake() {
    Instance = sr::Ref<ReviveOfferPanel>(this);
    ReviveOffer::offerLive = true;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::ReviveOfferToggle>(self, EventBusPriority::First);
    EventBus::Listen<Events::ReviveDeclined>(self, EventBusPriority::First);
    EventBus::Listen<Events::ReviveTokensNeeded>(self, EventBusPriority::First);
    EventBus::Listen<Events::TimeFreezeOn>(self, EventBusPriority::Early);
    EventBus::Listen<Events::TimeFreezeOff>(self, EventBusPriority::Early);
    EventBus::Listen<Events::ReviveTaken>(self);
    EventBus::Listen<Events::StorePurchaseStarted>(self);
    EventBus::Listen<Events::ReviveTimerElapsed>(self);
    EventBus::Listen<Events::GrantRequested>(self);
    EventBus::Listen<Events::VideoAdNotRewarded>(self);
    if (GameSettings::Instance == nullptr) return;
    if (GameSettings::GetInt(Setting::RowZeroItemRetired) != 0) Set(State::AltLayout, true);
    if (!GameSettings::get_StaticFlag()) return;
    autoDecline = GameSettings::GetInt(Setting::ReviveAutoDecline);
    if (const float seconds = GameSettings::GetFloat(Setting::ReviveShortSeconds); seconds != -1.f) shortDuration = seconds;
    if (const float seconds = GameSettings::GetFloat(Setting::ReviveLongSeconds); seconds != -1.f) longDuration = seconds;
}

void ReviveOfferPanel::OnEnable() {
    Instance = sr::Ref<ReviveOfferPanel>(this);
    StartCoroutine(StartRoutine());
    NativeAdManager::Show(adAnchor, showAd);
}

void ReviveOfferPanel::OnDisable() {
    const int32_t layout = Layout();
    ToggleElement(targetMessage, Element::TargetMessage, false);
    ToggleElement(freeReviveElement, Element::FreeRevive, false);
    ToggleElement(Of(paidVideoLayouts, layout), Element::PaidVideoLayout, false);
    ToggleElement(paidVideoExtra, Element::PaidVideoExtra, false);
    ToggleElement(videoElement, Element::Video, false);
    ToggleElement(spareElement, Element::Spare, false);
    ToggleElement(Of(paidOnlyLayouts, layout), Element::PaidOnlyLayout, false);
    ToggleElement(missionMessage, Element::MissionMessage, false);
    ToggleElement(mapRewardMessage, Element::MapRewardMessage, false);
    ToggleElement(eventMessage, Element::EventMessage, false);
    ReviveOfferClock::open = false;
    NativeAdManager::Hide();
}

void ReviveOfferPanel::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) ReviveOffer::offerLive = false;
}

sr::Coro ReviveOfferPanel::StartRoutine() {
    co_yield nullptr;
    Reset();
    ShowOffer();
}

void ReviveOfferPanel::Reset() {
    Set(State::ReofferDelay, false);
    Set(State::Closed, false);
    armed = false;
    pendingRevive = false;
    videoShowing = false;
}

// The free revive used is also the flow's answer.
void ReviveOfferPanel::Set(ReviveOfferState bit, bool on) {
    offerState = on ? offerState | bit : offerState & ~bit;
    if ((bit & State::FreeUsed) != State::None) ReviveOffer::freeSpent = Has(State::FreeUsed);
}

// Showing.

ReviveOfferPanel::GameObjectRef ReviveOfferPanel::Of(const ObjectPair& pair, int32_t layout) {
    return pair.get() != nullptr && layout < pair->Length() ? (*pair)[layout] : nullptr;
}

ReviveOfferPanel::ButtonRef ReviveOfferPanel::Of(const ButtonPair& pair, int32_t layout) {
    return pair.get() != nullptr && layout < pair->Length() ? (*pair)[layout] : nullptr;
}

void ReviveOfferPanel::Activate(const ButtonRef& button) {
    if (button != nullptr) button->Activate();
}

void ReviveOfferPanel::Clear(const ButtonRef& button, int32_t bits) {
    if (button != nullptr) button->Clear(bits);
}

void ReviveOfferPanel::Withdraw(const ButtonRef& button, int32_t bits) {
    if (button == nullptr) return;
    button->Clear(bits);
    if (button->toggle != nullptr) button->toggle->Hide();
}

// An element switches at each trigger it receives, and an object out of the
// hierarchy's active part receives none: its bit keeps what it shows, or the
// next offer's trigger would switch it the wrong way (a layout left shown
// while the panel was closed would disappear when offered again).
void ReviveOfferPanel::ToggleElement(const GameObjectRef& element, Element bit, bool on) {
    if (on == Shows(bit)) return;
    if (element != nullptr) {
        if (!element->get_activeInHierarchy()) return;
        element->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
    }
    shownElements = on ? shownElements | bit : shownElements & ~bit;
}

void ReviveOfferPanel::ShowOffer() {
    if (Has(State::Closed)) return;
    ShowGoalMessages();
    ShowOptions();
    timeLeft = OfferDuration();
    ReviveOfferClock::accepted = false;
    PublishClock();
    if (Has(State::Shown)) EventBus::Send<Events::RevivePromptToggle>(true);
}

// One message on the goal the player came closest to, strictly, with its
// detail for the analytics: the target value, the mission kind, the map
// reward's text or the event's target count.
void ReviveOfferPanel::ShowGoalMessages() {
    float target = -1, mission = -1, map = -1;
    if (GoalTarget::HasCurrent() && SessionState::get_Instance() != nullptr)
        target = Shown(static_cast<float>(SessionState::GetScore()) /
                       static_cast<float>(GoalTarget::get_TargetValue() + 1));
    const auto kinds = GetTrackedMissionKinds();
    sr::Ref<System::String> missionKind;
    for (int32_t i = 0; i < 3; ++i) {
        const auto candidate = MissionManager::GetActiveMission(i);
        if (candidate == nullptr || !std::count(kinds->begin(), kinds->end(), int32_t(candidate->get_Type()))) continue;
        const float progress = Shown(candidate->GetProgressFraction());
        if (progress > mission) missionKind = sr::EnumToString(candidate->get_Type());
        mission = std::max(mission, progress);
    }
    sr::Ref<System::String> mapReward;
    if (const auto tracker = MapProgressTracker::get_Instance(); tracker != nullptr) {
        const auto distance = static_cast<int32_t>(PlayerStats::GetStatFloat(Stats::MapDistance));
        if (tracker->HasRewardAhead(distance)) {
            map = Shown(tracker->RewardSpanProgress(distance));
            sr::Ref<System::String> icon;
            mapReward = tracker->NextRewardTextAt(icon, float(distance));
        }
    }
    const bool event = BundleManager::get_HasActiveContent();
    const bool messages = !event && PlayerStats::GetStat(Stats::RunsPlayed) > 1;
    const auto wins = [&](float value, float a, float b) { return messages && value != -1 && value > a && value > b; };
    const bool showTarget = wins(target, mission, map), showMission = wins(mission, target, map),
               showMap = wins(map, target, mission);
    ToggleElement(targetMessage, Element::TargetMessage, showTarget);
    ToggleElement(missionMessage, Element::MissionMessage, showMission);
    ToggleElement(mapRewardMessage, Element::MapRewardMessage, showMap);
    ToggleElement(eventMessage, Element::EventMessage, event);
    messageShown = showTarget ? 1 : showMission ? 2 : showMap ? 3 : event ? 4 : 0;
    const int32_t eventTarget = ProgressKeys::GetActiveCounter();
    const float eventProgress =
        eventTarget > 0 ? static_cast<float>(ProgressKeys::GetCounter()) / static_cast<float>(eventTarget) : 0.f;
    messageProgress = showTarget ? target : showMission ? mission : showMap ? map : event ? eventProgress : -1;
    messageDetail = showTarget    ? sr::Str(std::to_string(GoalTarget::get_TargetValue()))
                    : showMission ? missionKind
                    : showMap     ? mapReward
                    : event       ? sr::Str(std::to_string(eventTarget))
                                  : nullptr;
}

void ReviveOfferPanel::ShowOptions() {
    const bool free = IsFreeReviveAvailable();
    freeOffered = free;
    ToggleElement(freeReviveElement, Element::FreeRevive, free);
    if (free) Activate(freeReviveButton);
    const bool paid = IsPaidReviveAvailable(free);
    const bool video = IsVideoReviveAvailable(free);
    const int32_t layout = Layout();
    offerKind = free ? 1 : paid && video ? 3 : paid ? 2 : video ? 4 : 0;
    // The options not offered this time are hidden, in case a closing could
    // not reach them.
    if (!(paid && video)) {
        ToggleElement(Of(paidVideoLayouts, layout), Element::PaidVideoLayout, false);
        ToggleElement(paidVideoExtra, Element::PaidVideoExtra, false);
    }
    if (!paid || video) ToggleElement(Of(paidOnlyLayouts, layout), Element::PaidOnlyLayout, false);
    if (paid || !video) ToggleElement(videoElement, Element::Video, false);
    if (paid && video) {
        ToggleElement(Of(paidVideoLayouts, layout), Element::PaidVideoLayout, true);
        Activate(Of(paidVideoCurrencyButtons, layout));
        ToggleElement(paidVideoExtra, Element::PaidVideoExtra, true);
        Activate(paidVideoTimerButton);
        Set(State::TimedOption | State::Shown | State::LongDecision, true);
    } else if (paid) {
        ToggleElement(Of(paidOnlyLayouts, layout), Element::PaidOnlyLayout, true);
        Activate(Of(paidOnlyCurrencyButtons, layout));
        Set(State::LongDecision, false);
        Set(State::Shown, true);
    } else if (video) {
        ToggleElement(videoElement, Element::Video, true);
        Activate(videoTimerButton);
        Set(State::TimedOption | State::Shown | State::LongDecision, true);
    } else {
        Set(State::LongDecision, false);
        Set(State::Shown, true);
    }
}

void ReviveOfferPanel::HideAll(bool closing) {
    const int32_t layout = Layout();
    ToggleElement(targetMessage, Element::TargetMessage, false);
    ToggleElement(freeReviveElement, Element::FreeRevive, false);
    ToggleElement(Of(paidVideoLayouts, layout), Element::PaidVideoLayout, false);
    ToggleElement(paidVideoExtra, Element::PaidVideoExtra, false);
    ToggleElement(spareElement, Element::Spare, false);
    ToggleElement(Of(paidOnlyLayouts, layout), Element::PaidOnlyLayout, false);
    ToggleElement(videoElement, Element::Video, false);
    ToggleElement(missionMessage, Element::MissionMessage, false);
    ToggleElement(mapRewardMessage, Element::MapRewardMessage, false);
    ToggleElement(eventMessage, Element::EventMessage, false);
    const int32_t timedBits = ReviveOptionButton::kActive | (closing ? ReviveOptionButton::kChosen : 0);
    // The timed options leave the screen with their bit: shown, an option
    // that takes no tap would stay on display under the next offer.
    Withdraw(paidVideoTimerButton, timedBits);
    Withdraw(videoTimerButton, timedBits);
    Clear(freeReviveButton, ReviveOptionButton::kActive);
    Clear(Of(paidVideoCurrencyButtons, layout), ReviveOptionButton::kActive);
    const bool wasShown = Has(State::Shown);
    Set(State::TimedOption | State::Shown, false);
    if (closing) Set(State::Closed, true);
    PublishClock();
    if (wasShown) EventBus::Send<Events::RevivePromptToggle>(false);
}

// The offer's clock as the revive prompt reads it to draw the countdown.
void ReviveOfferPanel::PublishClock() {
    ReviveOfferClock::open = Has(State::Shown);
    ReviveOfferClock::remaining = timeLeft;
    ReviveOfferClock::total = OfferDuration();
}

void ReviveOfferPanel::Update() {
    if (Has(State::ReofferDelay)) {
        reofferDelay -= UnscaledTime::get_DeltaTime();
        if (reofferDelay > 0) return;
        Set(State::ReofferDelay, false);
        ShowOffer();
        return;
    }
    if (!Has(State::Shown) || Has(State::Paused)) return;
    timeLeft = std::max(timeLeft - UnscaledTime::get_DeltaTime(), 0.f);
    PublishClock();
    if (timeLeft <= 0 && autoDecline != 0) EventBus::Send<Events::ReviveDeclined>();
}

// Handlers.

void ReviveOfferPanel::OnRunStarted() {
    videoShowing = false;
    ReviveOffer::videoSkipped = false;
    ReviveOffer::videoFailed = false;
    Set(State::TimedOption | State::FreeUsed, false);
    LastReviveCost = 0;
}

void ReviveOfferPanel::OnReviveOfferToggle(bool show) {
    if (show) {
        ShowOffer();
        return;
    }
    HideAll(false);
    armed = true;
}

void ReviveOfferPanel::OnReviveTaken(bool) {
    if (armed) {
        pendingRevive = true;
        pendingFree = freeOffered;
        armed = false;
        HideAll(true);
        if (pendingFree) Set(State::FreeUsed, true);
        else ReportOutcome(1);
    }
    LastReviveCost = GetReviveCost();
}

void ReviveOfferPanel::OnReviveDeclined() {
    HideAll(true);
    ReportOutcome(0);
}

void ReviveOfferPanel::OnReviveTokensNeeded(bool) {
    PanelNavigator::ShowPanelByKey(topUpPanelKey, false);
    HideAll(true);
}

void ReviveOfferPanel::OnReviveTimerElapsed() {
    if (pendingRevive) {
        pendingRevive = false;
        HideAll(true);
        if (pendingFree) Set(State::FreeUsed, true);
    }
    if (!get_gameObject()->get_activeInHierarchy()) return;
    reofferDelay = kReofferDelay;
    Set(State::ReofferDelay, true);
}

void ReviveOfferPanel::Decline() { EventBus::Send<Events::ReviveDeclined>(); }

// The revive's video: the offer hides (armed for the revive) while the
// rewarded video plays; its reward names the revive.
void ReviveOfferPanel::WatchVideo() {
    if (videoShowing) return;
    if (!NativeAds::IsAdReady(sr::Str(Names::RewardedVideoPlacement))) {
        OrvanEngine::Debug::Log(sr::Str("ReviveOffer: no rewarded video ready"));
        return;
    }
    videoShowing = true;
    EventBus::Send<Events::ReviveOfferToggle>(false);
    NativeAds::SetRewardedVideoReward(sr::Str(PanelNames::ReviveVideoReward));
    OrvanEngine::Debug::Log(sr::Str("ReviveOffer: revive video shown"));
    // The run is in play behind the video: a memory release waits for the
    // home.
    GameRestarter::ReleaseBeforeOverlay(GameRestarter::Continuation::FromCallable([] { NativeAds::ShowRewardedVideo(); }),
                                        GameRestarter::ReleaseMode::RestartOnEvent);
}

void ReviveOfferPanel::OnGrantRequested(sr::Ref<System::String> id, sr::Ref<System::String>, sr::Ref<System::String>,
                                        int32_t, int32_t, int32_t, int32_t, sr::Ref<System::Object>) {
    if (!videoShowing || !(id == sr::Str(PanelNames::ReviveVideoReward))) return;
    videoShowing = false;
    OrvanEngine::Debug::Log(sr::Str("ReviveOffer: revive video watched, reviving"));
    OrvanEngine::RunSummary::Append(sr::Str(kVideoSummaryKey), sr::Str(AdNames::VideoCompletedStatus));
    EventBus::Send<Events::ReviveTaken>(true);
}

// A skipped video is not offered again in this run; a failed one not again
// at this death (the next death may try it). The offer comes back with
// what is left, its time afresh.
void ReviveOfferPanel::OnVideoAdNotRewarded(sr::Ref<System::String> reward, int32_t code) {
    if (!videoShowing || !(reward == sr::Str(PanelNames::ReviveVideoReward))) return;
    videoShowing = false;
    std::string outcome;
    if (code == kVideoSkippedCode) {
        ReviveOffer::videoSkipped = true;
        outcome = std::string(AdNames::VideoSkippedStatus);
    } else {
        ReviveOffer::videoFailed = true;
        outcome = "failed " + std::to_string(VideoAdProvider::lastFailureCode);
    }
    OrvanEngine::Debug::Log(sr::Str("ReviveOffer: revive video " + outcome + ", offer again without it"));
    OrvanEngine::RunSummary::Append(sr::Str(kVideoSummaryKey), sr::Str(outcome));
    EventBus::Send<Events::ReviveOfferToggle>(true);
}

// The outcome (0 declined, 1 taken) with the message shown, its detail and
// progress, whether the free revive (else the paid-and-video layout) was
// on display, and the option the offer led with.
void ReviveOfferPanel::ReportOutcome(int32_t outcome) {
    static constexpr std::string_view kMessages[] = {"", "target", "mission", "map reward", "event"};
    const std::string_view offer = freeOffered                       ? PanelNames::FreeReviveOffer
                                   : offerKind == 2 || offerKind == 3 ? PanelNames::PaidReviveOffer
                                                                      : std::string_view();
    const std::string detail = messageDetail == nullptr ? std::string() : messageDetail->ToUtf8();
    AnalyticsManager::LogReviveOffer(outcome == 1, kMessages[messageShown], detail,
                                     freeOffered || offerKind == 3, offer, std::max(messageProgress, 0.f));
}

}  // namespace Game
