#pragma once
// What the store and the settings ask of the upgrade tables, the adverts,
// the age gate and the native bindings, each in the least form they need. Each class keeps the name and the calls its owner will
// give it; the owner fills the body.
#include <cstdint>

#include "Game/Enemies/PowerupGenerator.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What a rewarded video does once it has played: grant the pending reward,
// fail with a code, or never answer.
SR_ENUM_CLASS(VideoOutcome, int32_t, "", Completed = 0, Failed = 1, NoAnswer = 2);

// The video-advert provider: absent until the video adverts start; once
// there and active it answers for the rewarded and plain videos (each call
// it takes kept by name). The store's rewarded video plays for
// outcomeFrames frames on the component that asked for it, then ends as
// outcome says: a completed one sends GrantRequested for the ads binding's
// pending reward, a failed one PurchaseFailed with failureCode.
class VideoAdProvider : public System::Object {
    SR_CLASS(VideoAdProvider, System::Object);

public:
    using CallList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static bool get_Exists() { return exists; }
    static bool IsPresentAndActive() { return exists && active; }
    static void AllowStart() { ++allowed; }
    static bool IsRewardedReady() { return rewardedReady; }
    static bool IsVideoReady() { return videoReady; }
    static void ShowRewarded() { Note("ShowRewarded"); }
    static void LoadRewarded() { Note("LoadRewarded"); }
    static void ShowVideo() { Note("ShowVideo"); }
    static void SetRewardCurrency(const sr::Ref<System::String>& currency) { rewardCurrency = currency; }
    static int32_t get_ProviderKind() { return providerKind; }
    static void PlayRewardedVideo(const sr::Ref<OrvanEngine::ScriptBehaviour>& runner);
    SR_STATIC_FIELD(bool, exists) = false;
    SR_STATIC_FIELD(bool, active) = false;
    SR_STATIC_FIELD(bool, rewardedReady) = false;
    SR_STATIC_FIELD(bool, videoReady) = false;
    SR_STATIC_FIELD(int32_t, allowed) = 0;
    SR_STATIC_FIELD(sr::Ref<System::String>, rewardCurrency);
    SR_STATIC_FIELD(sr::Ref<CallList>, calls);  // made at first use
    SR_STATIC_FIELD(int32_t, providerKind) = 0;
    SR_STATIC_FIELD(VideoOutcome, outcome) = VideoOutcome::Completed;
    SR_STATIC_FIELD(int32_t, outcomeFrames) = 1;
    SR_STATIC_FIELD(int32_t, failureCode) = 2;
    SR_STATIC_FIELD(int32_t, videosPlayed) = 0;

private:
    static void Note(const char* call) {
        if (calls.get() == nullptr) calls = CallList::New();
        calls->Add(sr::Str(call));
    }
    static sr::Coro PlayFor(sr::Ref<OrvanEngine::ScriptBehaviour> runner, int32_t frames, VideoOutcome ending);
};

// The analytics manager's reports of the store, each one relay event.
class StoreAnalytics : public System::Object {
    SR_CLASS(StoreAnalytics, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static void LogCurrencyPurchase(const StringRef& id, int32_t price);
    static void LogItemGranted(const StringRef& id, int32_t amount, const StringRef& source);
    static void LogTrackedFollowUp(const StringRef& trackedId, const StringRef& id, int32_t amount);
    static void LogRewardedVideoStart(const StringRef& provider, const StringRef& currency, const StringRef& rewardId);
    static void LogPurchaseFailure(const StringRef& id, const StringRef& detail, bool restored, int32_t code);
};

// The native side's feature switches: each call, "name=0|1", in order.
class NativeFeatureBinding : public System::Object {
    SR_CLASS(NativeFeatureBinding, System::Object);

public:
    using CallList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void ageBlockFeature(const sr::Ref<System::String>& name, bool blocked);
    SR_STATIC_FIELD(sr::Ref<CallList>, calls);  // made at first use
};

}  // namespace Game
