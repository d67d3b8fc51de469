#include "Plugins/Ads/AdsPlugin.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "Platform/Host/Application.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Plugins/Ads/AdServices.h"
#include "Platform/Services/JsonValue.h"
#include "Plugins/Ads/NativeAdResponder.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Bridge/PlugInsMessages.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Device/DeviceServices.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Runtime/Player/PluginMessageQueue.h"

namespace {

constexpr const char* kRewardedSlot = "VIDEO_REWARD_AD";
constexpr const char* kInterstitialSlot = "INTERSTITIAL_AD";
constexpr const char* kAlternateInterstitialSlot = "INTERSTITIAL_A4P";  // named, never registered
constexpr const char* kNativeSlot = "NATIVE_AD";
constexpr const char* kSecondNetworkAccount = "e4c07a1f9d2b6e85c3a0f7d41b9e2c6a";
constexpr const char* kHomeScreen = "Home Screen";
constexpr const char* kDefaultLocation = "Default";

enum class SlotKind { Interstitial = 0, RewardedVideo = 2, Native = 3 };

struct AdSlot {
    std::string name;
    std::string unitId;
    SlotKind kind = SlotKind::Interstitial;
    std::optional<host::Value> nativeAd;  // the last native advert received
    bool used = false;
};

struct AdsState {
    int32_t words[7] = {64, 0, 64, 0, 0, 0, 0};
    bool blocked = true;
    bool started = false;
    bool rewardPending = false;
    int startCount = 0;
    std::string currency = "rings";
    int amount = 1;
    std::vector<std::shared_ptr<AdSlot>> slots;  // registration order
    std::deque<std::string> rewards;             // granted, waiting for the game
    std::vector<std::string> appended;
};

AdsState s_Ads;

// A headless run's mediation answers: the interstitial and the rewarded
// video filled or not, and how a shown video ends.
struct ScriptedAnswers {
    bool scripted = false;
    bool interstitial = false;
    bool video = false;
    std::string status = "completed";
    double delay = 0;  // seconds a shown video plays before it ends
};
ScriptedAnswers s_Answers;
uint64_t s_Resets = 0;  // a video's end still to come is dropped by a reset


bool RewardedVideoEnabled() { return (s_Ads.words[5] & 0x800) != 0; }

std::shared_ptr<AdSlot> FindSlot(const char* name) {
    if (!name) return nullptr;
    for (const auto& slot : s_Ads.slots)
        if (slot->name == name) return slot;
    return nullptr;
}

std::shared_ptr<AdSlot> FindSlotByUnitId(const std::string& unitId) {
    for (const auto& slot : s_Ads.slots)
        if (slot->unitId == unitId) return slot;
    return nullptr;
}

void RequestNativeAd(const std::shared_ptr<AdSlot>& slot) {
    // The completion holds the placement weakly: one dropped meanwhile is
    // never touched.
    std::weak_ptr<AdSlot> weak = slot;
    GetMediationService().requestNativeAd(
        slot->unitId, {"title", "text", "ctatext", "iconimage", "mainimage", "starrating"},
        [weak](const host::Value* properties, const std::string& error) {
            std::shared_ptr<AdSlot> target = weak.lock();
            if (!target) return;
            if (!properties) {
                host::HostLog("Native ad request failed: %s", error.c_str());
                return;
            }
            target->nativeAd = *properties;
            NativeAdResponder::SendNativeAd(*properties);
            if (target->used) {
                target->used = false;
                PluginSendMessage(kNativeAdManagerObject, "OnNativeAdShow", "REFRESH");
            }
        });
}

void LoadSlot(const std::shared_ptr<AdSlot>& slot) {
    if (!s_Ads.started) return;
    switch (slot->kind) {
        case SlotKind::Interstitial: GetMediationService().loadInterstitial(slot->unitId); break;
        case SlotKind::RewardedVideo: GetMediationService().loadRewardedVideo(slot->unitId); break;
        case SlotKind::Native:
            slot->used = false;
            RequestNativeAd(slot);
            break;
    }
}

void AnswerInterstitial(const std::string& unitId);
void AnswerVideo(const std::string& unitId);

void ShowSlot(const std::shared_ptr<AdSlot>& slot) {
    MediationService& mediation = GetMediationService();
    switch (slot->kind) {
        case SlotKind::Native:
            if (slot->used || !slot->nativeAd)
                RequestNativeAd(slot);
            else
                PluginSendMessage(kNativeAdManagerObject, "OnNativeAdShow", "");
            break;
        case SlotKind::RewardedVideo:
            if (!mediation.rewardedVideoAvailable(slot->unitId)) break;
            mediation.presentRewardedVideo(slot->unitId);
            if (s_Answers.scripted) AnswerVideo(slot->unitId);
            break;
        case SlotKind::Interstitial:
            if (!mediation.interstitialReady(slot->unitId)) break;
            mediation.showInterstitial(slot->unitId);
            if (s_Answers.scripted) AnswerInterstitial(slot->unitId);
            break;
    }
}

bool SlotReady(const AdSlot& slot) {
    switch (slot.kind) {
        case SlotKind::Interstitial: return GetMediationService().interstitialReady(slot.unitId);
        case SlotKind::RewardedVideo: return GetMediationService().rewardedVideoAvailable(slot.unitId);
        case SlotKind::Native: return slot.nativeAd.has_value();
    }
    return false;
}

void RegisterSlot(const std::string& name, const std::string& unitId, SlotKind kind) {
    if (FindSlot(name.c_str())) return;  // the first registration wins
    if (kind == SlotKind::RewardedVideo) GetMediationService().initialiseRewardedVideo();
    auto slot = std::make_shared<AdSlot>();
    slot->name = name;
    slot->unitId = unitId;
    slot->kind = kind;
    s_Ads.slots.push_back(std::move(slot));
}

// A headless run's native advert: the fields of the file the player was
// given, answered to every native request.
void ScriptNativeAd() {
    const host::Application* app = host::Application::shared();
    if (app == nullptr || app->options().nativeAdPath.empty()) return;
    std::ifstream file(app->options().nativeAdPath);
    std::stringstream text;
    text << file.rdbuf();
    std::optional<host::Value> properties = services::ParseJsonValue(text.str());
    if (!properties || properties->type() != host::Value::Type::Dictionary) {
        host::HostLog("Native ad file %s holds no JSON object", app->options().nativeAdPath.c_str());
        return;
    }
    GetMediationService().setScriptedNativeAd(std::move(properties));
}

// {"interstitial": bool, "video": bool, "status": text}; false for no JSON
// object.
bool ReadAnswers(const std::string& text) {
    s_Answers = ScriptedAnswers();
    const std::optional<host::Value> script = services::ParseJsonValue(text);
    if (!script || !script->isDictionary()) return false;
    const auto filled = [&](const char* key) {
        const host::Value* value = script->find(key);
        return value != nullptr && value->isBool() && value->boolValue();
    };
    s_Answers.scripted = true;
    s_Answers.interstitial = filled("interstitial");
    s_Answers.video = filled("video");
    if (const host::Value* status = script->find("status"); status != nullptr && status->isString())
        s_Answers.status = status->stringValue();
    s_Answers.delay = ScriptedAdDelay(*script);
    return true;
}

void ScriptMediation() {
    s_Answers = ScriptedAnswers();
    const host::Application* app = host::Application::shared();
    if (app == nullptr || app->options().adsPath.empty()) return;
    std::ifstream file(app->options().adsPath);
    std::stringstream text;
    text << file.rdbuf();
    if (!ReadAnswers(text.str())) host::HostLog("Ads file %s holds no JSON object", app->options().adsPath.c_str());
}

// The scripted fills, once the placements are registered.
void FillScripted() {
    if (!s_Answers.scripted) return;
    for (const auto& slot : s_Ads.slots) {
        if (slot->kind == SlotKind::Interstitial)
            GetMediationService().setInterstitialReady(slot->unitId, s_Answers.interstitial);
        if (slot->kind == SlotKind::RewardedVideo)
            GetMediationService().setRewardedVideoAvailable(slot->unitId, s_Answers.video);
    }
}

void StartAds() {
    ScriptNativeAd();
    ScriptMediation();
    const bool tablet = host::Device::current().userInterfaceIdiom() == host::UserInterfaceIdiom::Pad;
    GetSecondAdNetwork().initialise(kSecondNetworkAccount);
    GetMediationService().recordSessionEvent();
    RegisterSlot(kRewardedSlot, "2f7c0e4a9b1d5f36e8c2a7b04d9f1e53", SlotKind::RewardedVideo);
    RegisterSlot(kInterstitialSlot, tablet ? "7e2a9f4c0d6b1e83a5f2c9d07b4e6a18" : "b3a6f0e9c2d74f1a8e5b0c6d3f92a7e4",
                 SlotKind::Interstitial);
    RegisterSlot(kNativeSlot, tablet ? "5a0d2e7f9c4b3a61d8e0f5c2b7a9d43e" : "f6b2d9a1e7c03b5d9f1a6e2c8d7b3f05",
                 SlotKind::Native);
    s_Ads.started = true;
    ++s_Ads.startCount;
    FillScripted();
    for (const char* name : {kRewardedSlot, kInterstitialSlot, kNativeSlot}) LoadSlot(FindSlot(name));
    const plugins::PluginSettings& settings = plugins::PluginSettings::shared();
    GetInterstitialNetwork().start(settings.get(plugins::kSettingInterstitialAppId),
                                   settings.get(plugins::kSettingInterstitialAppSignature));
    GetInterstitialNetwork().cache(kHomeScreen);
    host::HostLog("%s", "Ads plugin started");
}

void AdAppeared() {
    pluginsThirdPartyActive();
    pluginsSendAdShown(s_Ads.rewardPending ? "Incentivised" : "Default");
}

void GrantReward() {
    if (!s_Ads.rewardPending) return;
    s_Ads.rewards.push_back(s_Ads.currency + "|" + std::to_string(s_Ads.amount));
    s_Ads.rewardPending = false;
}

void ReloadByUnitId(const std::string& unitId) {
    if (std::shared_ptr<AdSlot> slot = FindSlotByUnitId(unitId)) LoadSlot(slot);
}

void ReportNative(const char* what) {
    std::shared_ptr<AdSlot> slot = FindSlot(kNativeSlot);
    if (slot && slot->kind == SlotKind::Native && slot->nativeAd) GetMediationService().reportNative(what);
}

}  // namespace

void adsSetAgeBlocked(bool blocked) {
    if (blocked == s_Ads.blocked) return;
    s_Ads.blocked = blocked;
    if (!blocked) {
        StartAds();
        return;
    }
    // Blocked again: the placements go, and the services stop loading and
    // caching for a player who must not see adverts.
    s_Ads.slots.clear();
    if (s_Ads.started) {
        GetMediationService().cancelLoads();
        GetInterstitialNetwork().stop();
    }
}

bool adsIsConfigured() { return DeviceAdsConfigured(); }
bool adsIsStarted() { return s_Ads.started; }
int adsStartCount() { return s_Ads.startCount; }

namespace AdsDelegate {
void interstitialAppeared() { AdAppeared(); }
void rewardedVideoAppeared() { AdAppeared(); }
void interstitialDisappeared(const std::string& unitId) {
    pluginsThirdPartyInactive();
    ReloadByUnitId(unitId);
}
void rewardedVideoDisappeared(const std::string& unitId) {
    pluginsThirdPartyInactive();
    ReloadByUnitId(unitId);
}
void rewardedVideoShouldReward(const std::string&, const std::string& currency, const std::string& amount) {
    host::HostLog("Rewarded video gives award: type:%s, amount:%s", currency.c_str(), amount.c_str());
    if (!s_Ads.rewardPending)
        host::HostLog("%s", "Video ad should reward callback, but apparently no incentive is in progres.");
    GrantReward();
}
void networkInterstitialDisplayed() {
    pluginsThirdPartyActive();
    pluginsSendAdShown(kDefaultLocation);
}
void networkInterstitialClosed() {
    pluginsThirdPartyInactive();
    GetInterstitialNetwork().cache(kHomeScreen);
}
}  // namespace AdsDelegate

namespace {

// A scripted interstitial opens and closes at once. A scripted video
// appears at once and ends (rewarding when completed) the scripted delay
// later; a failed one shows nothing and says so then.
void AnswerInterstitial(const std::string& unitId) {
    host::HostLog("Interstitial shown for %s", unitId.c_str());
    AdsDelegate::interstitialAppeared();
    AdsDelegate::interstitialDisappeared(unitId);
}

void EndVideo(const std::string& unitId, const std::string& status) {
    host::HostLog("Rewarded video %s %s", unitId.c_str(), status.c_str());
    // As a provider answers: it only calls the delegate. A video that ends
    // unrewarded leaves the plugin's pending reward as it is; only a grant
    // clears it.
    if (status.rfind("failed", 0) == 0) {
        // No advert played: nothing to reward.
        ReloadByUnitId(unitId);
        return;
    }
    if (status == "completed") AdsDelegate::rewardedVideoShouldReward(unitId, s_Ads.currency, std::to_string(s_Ads.amount));
    AdsDelegate::rewardedVideoDisappeared(unitId);
}

void AnswerVideo(const std::string& unitId) {
    const std::string status = s_Answers.status;
    if (status.rfind("failed", 0) != 0) AdsDelegate::rewardedVideoAppeared();
    if (s_Answers.delay <= 0) return EndVideo(unitId, status);
    host::RunLoop::main().postAfter(s_Answers.delay, [unitId, status, resets = s_Resets] {
        if (resets == s_Resets) EndVideo(unitId, status);
    });
}

}  // namespace

void SetAdsAnswersForTesting(const std::string& json) {
    ReadAnswers(json);
    FillScripted();
}

void ResetAdsPluginForTesting() {
    ++s_Resets;
    s_Answers = ScriptedAnswers();
    s_Ads = AdsState();
    DeviceSetAdsConfigured(false);
    GetMediationService().reset();
    GetSecondAdNetwork().clear();
    GetInterstitialNetwork().reset();
    GetOfferWallService().reset();
}

extern "C" {

void adsConfigure(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) {
    const int32_t words[7] = {a, b, c, d, e, f, g};
    for (int i = 0; i < 7; ++i) s_Ads.words[i] = words[i];
    DeviceSetAdsConfigured(true);
}

int32_t adsIsNetworkAvailable() { return (s_Ads.words[1] & 0x40) ? networkIsReachable() : 0; }

void adsShowMainMenuInterstitial(const char* location) {
    if (!(s_Ads.words[2] & 0x40) || plugins::PluginText(location) != "mainmenu") return;
    InterstitialNetwork& network = GetInterstitialNetwork();
    if (network.hasCached(kHomeScreen))
        network.show(kHomeScreen);
    else
        network.cache(kHomeScreen);
}

int32_t adsIsRewardedVideoEnabled() { return RewardedVideoEnabled() ? 1 : 0; }

int32_t adsIsAdReady(const char* name) {
    if (!RewardedVideoEnabled()) return 0;
    std::shared_ptr<AdSlot> slot = FindSlot(name);
    return slot && SlotReady(*slot) ? 1 : 0;
}

void adsLoadAd(const char* name) {
    if (std::shared_ptr<AdSlot> slot = FindSlot(name)) LoadSlot(slot);
}

void adsShowRewardedVideo(const char* name) {
    if (RewardedVideoEnabled()) {
        if (plugins::PluginText(name) == kRewardedSlot) s_Ads.rewardPending = true;
        if (std::shared_ptr<AdSlot> slot = FindSlot(name)) ShowSlot(slot);
    }
    relayLogEvent("VideoAdShow", nullptr);
}

void adsShowInterstitial(int32_t alternate) {
    if (std::shared_ptr<AdSlot> slot = FindSlot(alternate ? kAlternateInterstitialSlot : kInterstitialSlot))
        ShowSlot(slot);
}

// The placement that asked is logged: the game's pacing names its triggers
// kinds there.
void adsShowDefaultInterstitial(const char* placement) {
    host::HostLog("Default interstitial for %s", plugins::PluginText(placement).c_str());
    adsShowInterstitial(0);
}
void adsLoadInterstitial() { adsLoadAd(kInterstitialSlot); }
void adsLoadNativeAd() { adsLoadAd(kNativeSlot); }

void adsShowNativeAd() {
    if (std::shared_ptr<AdSlot> slot = FindSlot(kNativeSlot)) ShowSlot(slot);
}

void adsMarkNativeAdUsed() {
    if (std::shared_ptr<AdSlot> slot = FindSlot(kNativeSlot)) slot->used = true;
}

void adsNativeAdTapped() { ReportNative("tap"); }
void adsNativeAdChoicesTapped() { ReportNative("choicesTap"); }
void adsNativeAdImpression() { ReportNative("impression"); }

void adsSetRewardedVideoReward(const char* currency) {
    s_Ads.currency = plugins::PluginText(currency);
    s_Ads.amount = 1;
}

void adsShowMoreApps() {
    if (s_Ads.words[1] & 0x40) GetInterstitialNetwork().showMoreApps(kDefaultLocation);
}

void adsAppendString(const char* text) { s_Ads.appended.push_back(plugins::PluginText(text)); }

void adsIdentity() {}
void adsReservedHookA() {}
void adsReservedHookB(const char*) {}
void adsReservedHookC(const char*, const char*) {}
void adsReservedHookD() {}

char* adsTakeReward() {
    if (s_Ads.rewards.empty()) return plugins::CopyPluginText("");
    std::string reward = std::move(s_Ads.rewards.front());
    s_Ads.rewards.pop_front();
    return plugins::CopyPluginText(reward);
}

}  // extern "C"
