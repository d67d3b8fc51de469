#pragma once
// What the store and the settings ask of the upgrade tables, the adverts,
// the social layer, the age gate and the native bindings, each in the least
// form they need. Each class keeps the name and the calls its owner will
// give it; the owner fills the body.
#include <cstdint>

#include "Game/Enemies/PowerupGenerator.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The video-advert provider: absent until the video adverts start; once
// there and active it answers for the rewarded and plain videos (each call
// it takes kept by name).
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
    SR_STATIC_FIELD(bool, exists) = false;
    SR_STATIC_FIELD(bool, active) = false;
    SR_STATIC_FIELD(bool, rewardedReady) = false;
    SR_STATIC_FIELD(bool, videoReady) = false;
    SR_STATIC_FIELD(int32_t, allowed) = 0;
    SR_STATIC_FIELD(sr::Ref<System::String>, rewardCurrency);
    SR_STATIC_FIELD(sr::Ref<CallList>, calls);  // made at first use

private:
    static void Note(const char* call) {
        if (calls.get() == nullptr) calls = CallList::New();
        calls->Add(sr::Str(call));
    }
};

// The social layer's restrictions: the social network, further social
// features and sharing, as last passed.
class SocialBridge : public System::Object {
    SR_CLASS(SocialBridge, System::Object);

public:
    static void ApplyRestrictions(bool network, bool extras, bool sharing) {
        networkBlocked = network;
        extrasBlocked = extras;
        sharingBlocked = sharing;
        ++applied;
    }
    SR_STATIC_FIELD(bool, networkBlocked) = true;
    SR_STATIC_FIELD(bool, extrasBlocked) = true;
    SR_STATIC_FIELD(bool, sharingBlocked) = true;
    SR_STATIC_FIELD(int32_t, applied) = 0;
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
