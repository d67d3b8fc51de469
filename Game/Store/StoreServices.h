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

// The native adverts: no video offer until the ads plugin answers.
class NativeAds : public System::Object {
    SR_CLASS(NativeAds, System::Object);

public:
    static bool IsVideoOfferAvailable() { return videoOfferAvailable; }
    static bool IsRewardedVideoEnabled() { return rewardedVideoEnabled; }
    static void Restart() { ++restarts; }
    SR_STATIC_FIELD(bool, videoOfferAvailable) = false;
    SR_STATIC_FIELD(bool, rewardedVideoEnabled) = false;
    SR_STATIC_FIELD(int32_t, restarts) = 0;
};

// The video-advert provider: absent until the video adverts start.
class VideoAdProvider : public System::Object {
    SR_CLASS(VideoAdProvider, System::Object);

public:
    static bool get_Exists() { return exists; }
    static void AllowStart() { ++allowed; }
    SR_STATIC_FIELD(bool, exists) = false;
    SR_STATIC_FIELD(int32_t, allowed) = 0;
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

// Whether the player has answered the age gate (the analytics manager asks it).
class AgeGate : public System::Object {
    SR_CLASS(AgeGate, System::Object);

public:
    static bool HasAnswer() { return answered; }
    SR_STATIC_FIELD(bool, answered) = false;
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
