#pragma once
// Four answers of the native plug-ins (the ad network, the share sheet, a
// video ad, rewarded video), each asked again at most once every 1.5 s of
// real time; reads between refreshes give the stored answer.
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

using AvailabilityCheck = sr::Delegate<bool()>;

class CachedCheck : public System::Object {
    SR_CLASS(CachedCheck, System::Object);

public:
    CachedCheck() = default;
    // With refreshFirst the first Get asks; without, the first refresh
    // falls somewhere within the first interval.
    CachedCheck(const sr::Ref<AvailabilityCheck>& check, bool refreshFirst);
    explicit CachedCheck(const sr::Ref<AvailabilityCheck>& check) : CachedCheck(check, false) {}

    SR_NONSERIALIZED_FIELD(float, lastTime) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, value) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<AvailabilityCheck>, check);

    bool Get();
    float get_Age() const;
    void Set(bool answer);
};

class PlatformAvailability : public System::Object {
    SR_CLASS(PlatformAvailability, System::Object);

public:
    PlatformAvailability();

    SR_NONSERIALIZED_FIELD(sr::Ref<CachedCheck>, adNetwork);
    SR_NONSERIALIZED_FIELD(sr::Ref<CachedCheck>, share);
    SR_NONSERIALIZED_FIELD(sr::Ref<CachedCheck>, video);
    SR_NONSERIALIZED_FIELD(sr::Ref<CachedCheck>, rewardedVideo);
    SR_STATIC_FIELD(sr::Ref<PlatformAvailability>, instance);  // made at first use
    SR_STATIC_FIELD(float, refreshInterval) = 1.5f;

    static bool get_AdNetworkAvailable() { return Instance()->adNetwork->Get(); }
    static bool get_ShareAvailable() { return Instance()->share->Get(); }
    static bool get_VideoAvailable() { return Instance()->video->Get(); }
    static bool get_RewardedVideoEnabled() { return Instance()->rewardedVideo->Get(); }

private:
    static const sr::Ref<PlatformAvailability>& Instance();
};

}  // namespace Game
