#include "Game/Online/NativeAds.h"

#include <string_view>

#include "Game/Framework/Names.h"
#include "Game/Online/NativeText.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Online/PluginReplyReceiver.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

constexpr int32_t kNativeAdverts = 3;
constexpr int32_t kNativeVideoAdverts = 10;

bool Blocked(int32_t feature) { return FeatureRestrictions::IsFeatureBlocked(feature); }

// Notes the entry point about to be called.
void Reach(std::string_view entryPoint) {
    if (NativeAds::calls.get() == nullptr) NativeAds::calls = NativeAds::CallList::New();
    NativeAds::calls->Add(sr::Str(entryPoint));
}

bool ProviderActive() { return VideoAdProvider::IsPresentAndActive(); }

// The active provider; null while the plug-in serves the videos.
sr::Ref<VideoAdProvider> ActiveProvider() {
    return ProviderActive() ? VideoAdProvider::get_Instance() : sr::Ref<VideoAdProvider>();
}

bool IsRewardedPlacement(const StringRef& placement) {
    return placement.get() != nullptr && placement == sr::Str(Names::RewardedVideoPlacement);
}

// The plug-in configured for rewarded videos and its placement filled.
bool PluginHasVideo() {
    Reach("adsIsAdReady");
    return adsIsRewardedVideoEnabled() != 0 && adsIsAdReady(Names::RewardedVideoPlacement.data()) != 0;
}

// The provider that serves the rewarded video: the active provider while
// it has a video (its readiness asks for one when it has none) or the
// plug-in has none either; null when the plug-in serves it.
sr::Ref<VideoAdProvider> RewardedProvider() {
    const sr::Ref<VideoAdProvider> provider = ActiveProvider();
    if (provider == nullptr || provider->IsVideoReady() || !PluginHasVideo()) return provider;
    return sr::Ref<VideoAdProvider>();
}

}  // namespace

void NativeAds::Configure(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g) {
    Reach("adsConfigure");
    adsConfigure(a, b, c, d, e, f, g);
}

bool NativeAds::IsNetworkAvailable() {
    if (Blocked(kNativeAdverts)) return false;
    Reach("adsIsNetworkAvailable");
    return adsIsNetworkAvailable() == 1;
}

bool NativeAds::IsVideoReady() {
    if (Blocked(kNativeVideoAdverts)) return false;
    const sr::Ref<VideoAdProvider> provider = ActiveProvider();
    return provider != nullptr && provider->IsVideoReady() && NetworkStatus::IsInternetReachable();
}

void NativeAds::ShowVideo() {
    if (Blocked(kNativeVideoAdverts)) return;
    if (const sr::Ref<VideoAdProvider> provider = ActiveProvider(); provider != nullptr) provider->ShowVideo();
}

bool NativeAds::IsVideoOfferAvailable() {
    if (Blocked(kNativeVideoAdverts)) return false;
    const sr::Ref<VideoAdProvider> provider = ActiveProvider();
    return provider != nullptr && provider->IsOfferReady();
}

void NativeAds::ShowVideoOffer() {
    if (Blocked(kNativeVideoAdverts)) return;
    if (const sr::Ref<VideoAdProvider> provider = ActiveProvider(); provider != nullptr) provider->ShowOffer();
}

void NativeAds::ShowDeferredPushAlert() {
    if (Blocked(kNativeAdverts)) return;
    Reach("pushShowDeferredAlert");
    pushShowDeferredAlert();
}

bool NativeAds::ShowMainMenuInterstitial(const StringRef& location) {
    if (Blocked(kNativeAdverts)) return false;
    Reach("adsShowMainMenuInterstitial");
    adsShowMainMenuInterstitial(NativeText(location).get());
    return true;
}

bool NativeAds::IsRewardedVideoEnabled() {
    if (Blocked(kNativeVideoAdverts)) return false;
    if (ProviderActive()) return true;
    Reach("adsIsRewardedVideoEnabled");
    return adsIsRewardedVideoEnabled() != 0;
}

bool NativeAds::IsAdReady(const StringRef& placement) {
    if (Blocked(kNativeVideoAdverts)) return false;
    if (const sr::Ref<VideoAdProvider> provider = RewardedProvider(); provider != nullptr) return provider->IsVideoReady();
    if (!IsRewardedPlacement(placement)) return false;
    Reach("adsIsAdReady");
    return adsIsAdReady(NativeText(placement).get()) != 0;
}

void NativeAds::ShowRewardedVideo() {
    if (Blocked(kNativeVideoAdverts)) return;
    if (const sr::Ref<VideoAdProvider> provider = RewardedProvider(); provider != nullptr) return provider->ShowVideo();
    // The plug-in's video: its end reaches the game as the advert's leaving
    // the screen (OnPluginAdClosed).
    // A video that fails to play tells the game nothing: one that has not
    // appeared within its time is taken as failed.
    if (PluginHasVideo()) {
        // A reward still queued was granted for a video the game had already
        // ended (one that appeared after its time ran out): it is not this
        // video's, and crediting it here would reward a skip.
        for (StringRef stale = TakeReward(); stale->get_Length() > 0; stale = TakeReward())
            OrvanEngine::Debug::Log(sr::Str("NativeAds: a reward of an earlier video dropped: " + stale->ToUtf8()));
        pluginVideoReward = VideoAdProvider::rewardName != nullptr ? VideoAdProvider::rewardName : sr::Str("");
        pluginVideoAppeared = false;
        ++pluginVideoShows;
        PluginReplyReceiver::WatchPluginVideo(pluginVideoShows);
    }
    ShowPlacement(sr::Str(Names::RewardedVideoPlacement));
}

void NativeAds::OnPluginAdOpened() {
    if (pluginVideoReward != nullptr) pluginVideoAppeared = true;
}

void NativeAds::OnPluginVideoTimeout(int32_t show) {
    if (pluginVideoReward == nullptr || pluginVideoAppeared || show != pluginVideoShows) return;
    pluginVideoReward = nullptr;
    VideoAdProvider::ReportVideoEnd(sr::Str(AdNames::VideoFailedStatus));
}

void NativeAds::OnPluginAdClosed() {
    if (pluginVideoReward == nullptr) return;
    pluginVideoReward = nullptr;
    // Only a video watched to its end leaves a grant in the plug-in's queue.
    const StringRef reward = TakeReward();
    const StringRef status = sr::Str(reward->get_Length() > 0 ? AdNames::VideoCompletedStatus : AdNames::VideoSkippedStatus);
    VideoAdProvider::ReportVideoEnd(status);
    VideoAdProvider::ReportVideoReward(status);
}

void NativeAds::ShowPlacement(const StringRef& placement) {
    if (Blocked(kNativeVideoAdverts)) return;
    Reach("adsShowRewardedVideo");
    adsShowRewardedVideo(NativeText(placement).get());
}

void NativeAds::LoadAd(const StringRef& placement) {
    if (Blocked(kNativeVideoAdverts)) return;
    if (const sr::Ref<VideoAdProvider> provider = ActiveProvider(); provider != nullptr && IsRewardedPlacement(placement))
        return provider->RequestVideo();
    Reach("adsLoadAd");
    adsLoadAd(NativeText(placement).get());
}

void NativeAds::LoadInterstitial() {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsLoadInterstitial");
    adsLoadInterstitial();
}

void NativeAds::ShowDefaultInterstitial(const StringRef& location) {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsShowDefaultInterstitial");
    adsShowDefaultInterstitial(NativeText(location).get());
}

void NativeAds::LoadNativeAd() {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsLoadNativeAd");
    adsLoadNativeAd();
}

void NativeAds::ShowNativeAd() {
    if (Blocked(kNativeAdverts) || FeatureSwitches::get_AdsSuppressed()) return;
    Reach("adsShowNativeAd");
    adsShowNativeAd();
    nativeAdShown = true;
}

void NativeAds::MarkNativeAdUsed() {
    if (!nativeAdShown) return;
    Reach("adsMarkNativeAdUsed");
    adsMarkNativeAdUsed();
    nativeAdShown = false;
}

void NativeAds::NativeAdChoicesTapped() {
    Reach("adsNativeAdChoicesTapped");
    adsNativeAdChoicesTapped();
}

void NativeAds::NativeAdTapped() {
    Reach("adsNativeAdTapped");
    adsNativeAdTapped();
}

void NativeAds::NativeAdImpression() {
    Reach("adsNativeAdImpression");
    adsNativeAdImpression();
}

void NativeAds::ShowInterstitial(bool alternate) {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsShowInterstitial");
    adsShowInterstitial(alternate ? 1 : 0);
}

void NativeAds::SetRewardedVideoReward(const StringRef& currency) {
    if (Blocked(kNativeVideoAdverts)) return;
    VideoAdProvider::SetRewardName(currency);
    Reach("adsSetRewardedVideoReward");
    adsSetRewardedVideoReward(NativeText(currency).get());
}

void NativeAds::ShowMoreApps() {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsShowMoreApps");
    adsShowMoreApps();
}

void NativeAds::AppendString(const StringRef& text) {
    if (Blocked(kNativeAdverts)) return;
    Reach("adsAppendString");
    adsAppendString(NativeText(text).get());
}

void NativeAds::SetPushAlertsEnabled(bool enabled) {
    if (Blocked(kNativeAdverts)) return;
    Reach("pushSetAlertsEnabled");
    pushSetAlertsEnabled(enabled ? 1 : 0);
}

// The plug-in's reserved hooks, which do nothing there.
void NativeAds::ReservedA() {
    if (!Blocked(kNativeAdverts)) adsIdentity();
}

void NativeAds::ReservedB(const StringRef& location) {
    if (!Blocked(kNativeAdverts)) adsReservedHookB(NativeText(location).get());
}

void NativeAds::ReservedC(const StringRef& first, const StringRef& second) {
    if (!Blocked(kNativeAdverts)) adsReservedHookC(NativeText(first).get(), NativeText(second).get());
}

void NativeAds::ReservedD() {
    if (!Blocked(kNativeAdverts)) adsReservedHookD();
}

NativeAds::StringRef NativeAds::TakeReward() {
    const StringRef reward = NativeText::Take(adsTakeReward());
    return reward.get() == nullptr ? sr::Str("") : reward;
}

bool NativeDevice::CanOpenUrl(const sr::Ref<System::String>& url) { return canOpenUrl(NativeText(url).get()) != 0; }

sr::Ref<System::String> NativeDevice::GetAdvertisingIdentifier() {
    return NativeText::Take(getAdvertisingIdentifier());
}

bool NativeShare::IsAvailable() { return shareIsAvailable() == 1; }

void NativeShare::ShowSheet(const sr::Ref<System::String>& text) { shareShowSheet(NativeText(text).get()); }

void NativeWebView::Show(const sr::Ref<System::String>& url) {
    if (shown.get() == nullptr) shown = TextList::New();
    shown->Add(url);
    webViewShow(NativeText(url).get());
}

}  // namespace Game
