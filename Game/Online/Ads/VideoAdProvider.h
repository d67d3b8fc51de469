#pragma once
// The game's layer over the ads plug-in's offer-wall and rewarded-video
// service. Once the game allows it (and the adverts are neither suppressed
// nor held back by the age gate) it starts the service, keeps one advert of
// each kind loaded, shows them when asked and turns the service's currency
// reports into store grants. Kind 1 is the rewarded video, which the ads
// binding routes here while the provider is active; kind 0 is the offer
// advert the store shows. Rewards of a finished video reach the store as
// GrantRequested; a currency report grants the provider's reward item,
// whole amounts from 1 to maxReward only, and waits for the run's end when
// a run is being played.
#include <cstdint>

#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Game/Online/Ads/AdNames.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(VideoAdProviderState, int32_t, "", Fresh = 0, Active = 1);

class VideoAdProvider : public Singleton<VideoAdProvider> {
    SR_CLASS(VideoAdProvider, Singleton<VideoAdProvider>);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kOfferKind = 0;
    static constexpr int32_t kVideoKind = 1;

    SR_FIELD(StringRef, stateSaveKey) = sr::Str(SaveKeys::VideoAdProviderStateKey);
    SR_FIELD(bool, enabled) = true;
    SR_FIELD(StringRef, startTextA) = sr::Str(AdNames::OfferWallAppKey);
    SR_FIELD(StringRef, startTextB) = sr::Str(AdNames::OfferWallPlacement);
    SR_FIELD(StringRef, rewardItemId) = sr::Str(AdNames::OfferRewardItem);
    SR_FIELD(int32_t, maxReward) = 1000;
    SR_FIELD(int32_t, startResult) = 0;
    SR_FIELD(bool, backgrounded) = false;
    SR_FIELD(bool, videoReady) = false;
    SR_FIELD(bool, offerReady) = false;
    SR_FIELD(float, startDelay) = 15.f;
    SR_FIELD(bool, offerRequestPending) = false;
    SR_FIELD(bool, videoRequestPending) = false;
    SR_FIELD(bool, initialised) = false;
    SR_FIELD(bool, refreshOnFocus) = false;
    SR_FIELD(int32_t, pendingReward) = 0;
    SR_FIELD(StringRef, rewardState) = sr::Str("Active");
    SR_FIELD(bool, startAllowed) = false;
    SR_FIELD(StringRef, videoAd);
    SR_FIELD(StringRef, offerAd);

    // The reward a finished video grants (the ads binding sets it).
    SR_STATIC_FIELD(StringRef, rewardName);
    // The service's code of the last video that failed ("failed CODE");
    // 0 when it gave none. Set before VideoAdNotRewarded goes out.
    SR_STATIC_FIELD(int32_t, lastFailureCode) = 0;
    // An allowance given before any provider woke (the restrictions are
    // applied before the front end loads): the next provider takes it.
    SR_STATIC_FIELD(bool, allowedBeforeWake) = false;

    // The static face the bindings and the store use: the recorded instance
    // while it lives, answers of an absent provider otherwise.
    static bool get_Exists();
    static bool IsPresentAndActive();
    static void SetRewardName(const StringRef& name) { rewardName = name; }
    // How a rewarded video ended, told to the game: watched to its end
    // ("completed") its reward is granted, otherwise it is reported as not
    // rewarded; then a granted store item goes to the analytics. The ads
    // plug-in's videos are reported the same way as this provider's.
    static void ReportVideoEnd(const StringRef& status);
    static void ReportVideoReward(const StringRef& status);
    static void AllowStart();
    // The video's provider for the analytics: 1 while this provider serves
    // the video, 0 when the plug-in's own placement does.
    static int32_t get_ProviderKind() { return IsPresentAndActive() ? 1 : 0; }

    bool IsActive() const;
    SR_METHOD(RequestVideo);
    void RequestVideo();
    void RequestOffer();
    bool IsVideoReady();
    bool IsOfferReady();
    void ShowVideo();
    void ShowOffer();
    void RequestCurrencyUpdate();
    VideoAdProviderState get_State() const;

    // The service's answers (plug-in messages).
    SR_METHOD(OnOfferWallAdAvailable);
    SR_METHOD(OnOfferWallAdNotAvailable);
    SR_METHOD(OnOfferWallRequestFailed);
    SR_METHOD(OnOfferWallRequestError);
    SR_METHOD(OnOfferWallAdFinished);
    SR_METHOD(OnOfferWallCurrency);
    SR_METHOD(OnOfferWallNotice);
    void OnOfferWallAdAvailable(StringRef text);
    void OnOfferWallAdNotAvailable(StringRef text);
    void OnOfferWallRequestFailed(StringRef text);
    void OnOfferWallRequestError(StringRef text);
    void OnOfferWallAdFinished(StringRef text);
    void OnOfferWallCurrency(StringRef text);
    void OnOfferWallNotice(StringRef) {}

    // Bus events and engine messages.
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnPausedWhileBackgrounded);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnApplicationFocus);
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    void OnPausedWhileBackgrounded() { backgrounded = true; }
    void OnGameFlowStateChanged(GameFlowState state);
    void OnRunEnded() { RequestVideo(); }
    void OnApplicationFocus(bool focused);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(StartRoutine);
    void Awake();
    void Start();
    void OnDestroy();
    sr::Coro StartRoutine();
    void Initialise();
    bool MayStart() const;
    void Grant(int32_t amount);
    void ClearRequest(int32_t kind);
    StringRef SaveKey() const;
};

}  // namespace Game
