#pragma once
// The game's bindings of the ads plug-in, the device's advertising and URL
// queries, the share sheet and the web view. Every advert call asks the
// feature restrictions first (adverts, or video adverts) and is dropped
// while that feature is blocked; before the restrictions exist every
// feature counts as blocked. Rewarded videos go to the game's own video
// provider while it is there and active, else to the plug-in; an active
// provider without a video of its own gives way to the plug-in when the
// plug-in has one ready. Each call
// that reaches the plug-in is kept by its entry point's name, which the
// tests and the run summary read.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class NativeAds : public System::Object {
    SR_CLASS(NativeAds, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using CallList = System::Collections::Generic::List<StringRef>;

    static void Configure(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g);
    static void OnAdvertsUnblocked() {}
    static bool IsNetworkAvailable();
    static bool IsVideoReady();
    static void ShowVideo();
    static void ShowDeferredPushAlert();
    // False, and nothing asked, while the adverts are blocked.
    static bool ShowMainMenuInterstitial(const StringRef& location);
    static bool IsRewardedVideoEnabled();
    static bool IsAdReady(const StringRef& placement);
    static void ShowRewardedVideo();
    static void ShowPlacement(const StringRef& placement);
    static void LoadAd(const StringRef& placement);
    static void LoadInterstitial();
    static void ShowDefaultInterstitial(const StringRef& location);
    static void LoadNativeAd();
    // Shows the native advert unless the adverts are suppressed; marking it
    // used reaches the plug-in once per show.
    static void ShowNativeAd();
    static void MarkNativeAdUsed();
    static void NativeAdChoicesTapped();
    static void NativeAdTapped();
    static void NativeAdImpression();
    static void ShowInterstitial(bool alternate);
    static void SetRewardedVideoReward(const StringRef& currency);
    static void ShowMoreApps();
    static void AppendString(const StringRef& text);
    static void SetPushAlertsEnabled(bool enabled);
    // Plug-in hooks with no effect, gated like the rest.
    static void ReservedA();
    static void ReservedB(const StringRef& location);
    static void ReservedC(const StringRef& first, const StringRef& second);
    static void ReservedD();
    // The oldest reward the plug-in granted, "<currency>|<amount>", or "".
    static StringRef TakeReward();
    // A plug-in advert has gone from the screen: when it was the rewarded
    // video the game asked for, the game hears how it ended (its reward
    // granted only when the plug-in granted one).
    static void OnPluginAdClosed();
    // A plug-in advert has taken the screen.
    static void OnPluginAdOpened();
    // The time for the plug-in's rewarded video number `show` to appear has
    // passed: when it has not, the game hears it failed.
    static void OnPluginVideoTimeout(int32_t show);

    // The store's offer advert, served by the video provider while it is
    // active (none otherwise). The pending reward is the store's record of
    // what the offer was bought for.
    static bool IsVideoOfferAvailable();
    static void SetPendingReward(const StringRef& id) { pendingReward = id; }
    static void ShowVideoOffer();
    static void Restart() { ++restarts; }

    SR_STATIC_FIELD(bool, nativeAdShown) = false;
    SR_STATIC_FIELD(sr::Ref<CallList>, calls);  // the entry points reached, made at first use
    SR_STATIC_FIELD(StringRef, pendingReward);
    SR_STATIC_FIELD(int32_t, restarts) = 0;
    // The reward name of the plug-in's rewarded video being shown; null
    // while none is.
    SR_STATIC_FIELD(StringRef, pluginVideoReward);
    SR_STATIC_FIELD(bool, pluginVideoAppeared) = false;
    SR_STATIC_FIELD(int32_t, pluginVideoShows) = 0;  // the plug-in's rewarded videos shown
};

// The device's URL and advertising-identifier queries.
class NativeDevice : public System::Object {
    SR_CLASS(NativeDevice, System::Object);

public:
    static bool CanOpenUrl(const sr::Ref<System::String>& url);
    // Null when the device offers none.
    static sr::Ref<System::String> GetAdvertisingIdentifier();
};

class NativeShare : public System::Object {
    SR_CLASS(NativeShare, System::Object);

public:
    static bool IsAvailable();
    static void ShowSheet(const sr::Ref<System::String>& text);
};

class NativeWebView : public System::Object {
    SR_CLASS(NativeWebView, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void Show(const sr::Ref<System::String>& url);
    static void Open(const sr::Ref<System::String>& url) { Show(url); }
    SR_STATIC_FIELD(sr::Ref<TextList>, shown);  // the addresses shown, made at first use
};

}  // namespace Game
