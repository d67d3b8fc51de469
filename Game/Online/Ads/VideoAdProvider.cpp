#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>
#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/NativeText.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/Ads/AdOverlayNotifier.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Online/SessionInfo.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = VideoAdProvider::StringRef;

// The source code of a currency report's grant.
constexpr int32_t kOfferRewardReason = 26;

StringRef StateName(VideoAdProviderState state) { return sr::EnumToString(state); }

// "<kind>|<rest>": the kind, and the rest (empty without one); kind -1 when
// the text starts with no number.
int32_t SplitKind(const StringRef& text, StringRef& rest) {
    const std::string whole = sr::ToUtf8(text.get());
    const size_t bar = whole.find('|');
    const std::string head = whole.substr(0, bar);
    rest = sr::Str(bar == std::string::npos ? std::string() : whole.substr(bar + 1));
    if (head == "0") return VideoAdProvider::kOfferKind;
    if (head == "1") return VideoAdProvider::kVideoKind;
    return -1;
}

// The code of a "failed CODE" status (a whole number after "failed "); 0
// for any other status or a code that is no whole number.
int32_t FailureCode(const StringRef& status) {
    const std::string text = sr::ToUtf8(status.get());
    constexpr std::string_view kFailed = "failed ";
    if (text.rfind(kFailed, 0) != 0 || text.size() == kFailed.size() || text.size() > kFailed.size() + 9) return 0;
    int32_t code = 0;
    for (size_t at = kFailed.size(); at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return 0;
        code = code * 10 + (text[at] - '0');
    }
    return code;
}

// The age gate's part: its answer passed, or the gate asks nothing of this
// player (off for the device's country, which it reads at the first menu;
// until then it counts as on), the rule of the feature restrictions too.
bool GateAllowsAdverts() {
    if (AgeGate::get_WasPassed()) return true;
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    return gate != nullptr && !gate->get_GateEnabled();
}

}  // namespace

bool VideoAdProvider::get_Exists() { return get_Instance() != nullptr; }

bool VideoAdProvider::IsPresentAndActive() {
    const sr::Ref<VideoAdProvider> provider = get_Instance();
    return provider != nullptr && provider->IsActive();
}

void VideoAdProvider::AllowStart() {
    if (const sr::Ref<VideoAdProvider> provider = get_Instance(); provider != nullptr)
        provider->startAllowed = true;
    else
        allowedBeforeWake = true;
}

bool VideoAdProvider::IsActive() const {
    if (DeviceQuality::IsLowEndDevice()) return false;
    return enabled && initialised;
}

VideoAdProviderState VideoAdProvider::get_State() const {
    return rewardState == StateName(VideoAdProviderState::Fresh) ? VideoAdProviderState::Fresh
                                                                 : VideoAdProviderState::Active;
}

// --- Start ------------------------------------------------------------------

void VideoAdProvider::Awake() {
    Singleton<VideoAdProvider>::Awake();
    if (allowedBeforeWake) startAllowed = true;
    const sr::Ref<System::Object> self(this);
    for (EventId event :
         {Events::SaveRequested, Events::PausedWhileBackgrounded, Events::GameFlowStateChanged, Events::RunEnded})
        EventBus::Listen(event, self);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
}

void VideoAdProvider::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void VideoAdProvider::Start() { StartCoroutine(sr::Str("StartRoutine")); }

// Allowed by the game, and neither the adverts suppressed nor the age gate
// unanswered or failed where it applies: only then may the service learn of
// this player.
bool VideoAdProvider::MayStart() const {
    return startAllowed && !FeatureSwitches::get_AdsSuppressed() && GateAllowsAdverts();
}

sr::Coro VideoAdProvider::StartRoutine() {
    while (!MayStart()) co_yield nullptr;
    if (!DeviceQuality::IsLowEndDevice()) Initialise();
}

void VideoAdProvider::Initialise() {
    if (!enabled || initialised) return;
    startResult = offerWallStart(NativeText(startTextA).get(), NativeText(SessionInfo::GetSessionId()).get(),
                                 NativeText(startTextB).get());
    offerWallSetOption(1);
    offerWallSetReceiver(NativeText(get_gameObject()->get_name()).get());
    initialised = true;
    RequestOffer();
    Invoke(sr::Str("RequestVideo"), startDelay);
}

// --- Requests and shows -----------------------------------------------------

void VideoAdProvider::RequestVideo() {
    if (!IsActive() || videoRequestPending || videoReady) return;
    videoRequestPending = true;
    offerWallRequest(kVideoKind, 0);
}

void VideoAdProvider::RequestOffer() {
    if (!IsActive() || offerRequestPending || offerReady) return;
    offerRequestPending = true;
    offerWallRequest(kOfferKind, 1);
}

bool VideoAdProvider::IsVideoReady() {
    if (!IsActive()) return false;
    if (videoReady) return true;
    RequestVideo();
    return false;
}

bool VideoAdProvider::IsOfferReady() {
    if (!IsActive()) return false;
    if (offerReady) return true;
    RequestOffer();
    return false;
}

void VideoAdProvider::ShowVideo() {
    if (!IsActive() || videoAd == nullptr) return;
    AdOverlayNotifier::NotifyShowing();
    const StringRef ad = videoAd;
    videoAd = nullptr;
    offerWallShow(kVideoKind, NativeText(ad).get());
}

void VideoAdProvider::ShowOffer() {
    if (!IsActive() || offerAd == nullptr) return;
    const StringRef ad = offerAd;
    offerAd = nullptr;
    offerWallShow(kOfferKind, NativeText(ad).get());
    offerReady = false;
    offerRequestPending = false;
    refreshOnFocus = true;
    RequestOffer();
    AdOverlayNotifier::NotifyShowing();
}

void VideoAdProvider::RequestCurrencyUpdate() {
    if (get_State() == VideoAdProviderState::Fresh) rewardState = StateName(VideoAdProviderState::Active);
    offerWallRequestCurrency(AdNames::OfferWallCurrency.data(), 0);
}

// --- The service's answers --------------------------------------------------

void VideoAdProvider::OnOfferWallAdAvailable(StringRef text) {
    StringRef ad;
    const int32_t kind = SplitKind(text, ad);
    if (kind == kVideoKind) {
        videoReady = true;
        videoRequestPending = false;
        videoAd = ad;
    } else if (kind == kOfferKind) {
        offerReady = true;
        offerRequestPending = false;
        offerAd = ad;
        EventBus::Send<Events::OfferAdAvailable>();
    }
}

void VideoAdProvider::ClearRequest(int32_t kind) {
    if (kind == kVideoKind) {
        videoReady = false;
        videoRequestPending = false;
        videoAd = nullptr;
    } else if (kind == kOfferKind) {
        offerReady = false;
        offerRequestPending = false;
        offerAd = nullptr;
    }
}

void VideoAdProvider::OnOfferWallAdNotAvailable(StringRef text) {
    StringRef rest;
    ClearRequest(SplitKind(text, rest));
}

void VideoAdProvider::OnOfferWallRequestFailed(StringRef) { OnOfferWallRequestError(nullptr); }

void VideoAdProvider::OnOfferWallRequestError(StringRef) {
    if (videoRequestPending) ClearRequest(kVideoKind);
    if (offerRequestPending) ClearRequest(kOfferKind);
}

void VideoAdProvider::OnOfferWallAdFinished(StringRef text) {
    StringRef status;
    const int32_t kind = SplitKind(text, status);
    // Either advert has gone once it reports its end: what its showing froze
    // and muted comes back (an offer advert brings nothing else).
    if (kind == kOfferKind || kind == kVideoKind) AdOverlayNotifier::NotifyClosed();
    if (kind != kVideoKind) return;
    // The video is used up before anyone hears how it ended, so a listener
    // asking for the next one is not told this one is still ready.
    videoReady = false;
    ReportVideoEnd(status);
    RequestVideo();
    ReportVideoReward(status);
}

void VideoAdProvider::ReportVideoEnd(const StringRef& status) {
    const StringRef reward = rewardName != nullptr ? rewardName : sr::Str("");
    if (status == sr::Str(AdNames::VideoCompletedStatus)) {
        // id, two texts, count, mode (2: an award), reason, silent, source.
        EventBus::Send<Events::GrantRequested>(reward, sr::Str(""), sr::Str(AdNames::VideoRewardSource), int32_t(1),
                                               int32_t(2), int32_t(0), int32_t(0), sr::Str(AdNames::VideoRewardSource));
        NativeAnalytics::TrackAttributionEvent(sr::Str(AdNames::VideoRewardAttribute), reward);
        NativeAnalytics::ReservedPair(sr::Str(AdNames::VideoRewardAttribute), reward);
        NativeAnalytics::SetUserAttribute(sr::Str(AdNames::VideoRewardAttribute), reward, 0);
        NativeAnalytics::ReservedSingle(reward);
    } else {
        // Skipped (2) or failed otherwise (0); a failure's own code, when
        // the service gave one ("failed CODE"), is kept for the listeners.
        lastFailureCode = FailureCode(status);
        EventBus::Send<Events::VideoAdNotRewarded>(reward, int32_t(status == sr::Str(AdNames::VideoSkippedStatus) ? 2 : 0));
        // The store hears it as a payment that did not come: the video's own
        // purchase ended when it started, so only a purchase under way since
        // is ended by it.
        EventBus::Send<Events::PurchaseFailed>(status, lastFailureCode);
    }
}

// A store item's reward is reported to the analytics, as one given for a
// watched video: it costs nothing. (The revive's reward is no item.)
void VideoAdProvider::ReportVideoReward(const StringRef& status) {
    if (!(status == sr::Str(AdNames::VideoCompletedStatus))) return;
    const StringRef reward = rewardName != nullptr ? rewardName : sr::Str("");
    if (const sr::Ref<StoreItem> item = Store::GetItem(reward); item.get() != nullptr)
        AnalyticsManager::LogVideoReward(item, 1, "0");
}

void VideoAdProvider::OnOfferWallCurrency(StringRef text) {
    const std::string whole = sr::ToUtf8(text.get());
    const size_t bar = whole.rfind('|');
    const std::string amountText = bar == std::string::npos ? whole : whole.substr(bar + 1);
    double amount = 0;
    const bool read = System::Double::TryParse(sr::Str(amountText).get(), System::NumberStyles::Float,
                                               System::Globalization::CultureInfo::get_InvariantCulture().get(), amount);
    if (get_State() == VideoAdProviderState::Fresh) {
        rewardState = StateName(VideoAdProviderState::Active);
        return;
    }
    // Only whole amounts within the cap are granted.
    if (!read || !std::isfinite(amount) || amount != std::floor(amount) || amount < 1 || amount > maxReward) {
        OrvanEngine::Debug::LogWarning(sr::Str("VideoAdProvider: currency report of " + amountText + " dropped"));
        return;
    }
    const int32_t granted = static_cast<int32_t>(amount);
    if (GameFlowManager::get_CurrentState() == GameFlowState::Playing)
        pendingReward = granted;
    else
        Grant(granted);
}

void VideoAdProvider::Grant(int32_t amount) {
    PurchaseFlow::Buy(rewardItemId, amount, kOfferRewardReason, 0, sr::Str(AdNames::OfferRewardSource), 0);
}

// --- Bus events and messages ------------------------------------------------

void VideoAdProvider::OnGameFlowStateChanged(GameFlowState state) {
    if (state == GameFlowState::Playing) return;
    if (backgrounded && !startAllowed) {
        StopCoroutine(sr::Str("StartRoutine"));
        initialised = false;
    }
    if (pendingReward > 0) {
        Grant(pendingReward);
        pendingReward = 0;
    } else {
        RequestCurrencyUpdate();
    }
}

void VideoAdProvider::OnApplicationFocus(bool focused) {
    if (!focused || !refreshOnFocus) return;
    RequestCurrencyUpdate();
    refreshOnFocus = false;
}

StringRef VideoAdProvider::SaveKey() const {
    return stateSaveKey != nullptr ? stateSaveKey : sr::Str(SaveKeys::VideoAdProviderStateKey);
}

void VideoAdProvider::OnSaveRequested() { SaveData::SetString(SaveKey(), rewardState); }

void VideoAdProvider::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    const StringRef fresh = StateName(VideoAdProviderState::Fresh);
    rewardState = root != nullptr ? root->GetString(SaveKey(), fresh) : fresh;
}

}  // namespace Game
