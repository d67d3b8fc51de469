#include "Game/Online/Downloads/PlatformAvailability.h"

#include "Game/Online/NativeAds.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
float AvailabilityNow() { return OrvanEngine::Time::get_realtimeSinceStartup(); }
}  // namespace

CachedCheck::CachedCheck(const sr::Ref<AvailabilityCheck>& check, bool refreshFirst) : check(check) {
    const float interval = PlatformAvailability::refreshInterval;
    lastTime = refreshFirst ? -interval : AvailabilityNow() - OrvanEngine::Random::get_value() * interval;
}

bool CachedCheck::Get() {
    if (AvailabilityNow() - lastTime > PlatformAvailability::refreshInterval) {
        value = check->Invoke();
        lastTime = AvailabilityNow();
    }
    return value;
}

float CachedCheck::get_Age() const { return AvailabilityNow() - lastTime; }

void CachedCheck::Set(bool answer) {
    value = answer;
    lastTime = AvailabilityNow();
}

PlatformAvailability::PlatformAvailability()
    : adNetwork(sr::New<CachedCheck>(AvailabilityCheck::FromFunction(&NativeAds::IsNetworkAvailable), true)),
      share(sr::New<CachedCheck>(AvailabilityCheck::FromFunction(&NativeShare::IsAvailable))),
      video(sr::New<CachedCheck>(AvailabilityCheck::FromFunction(&NativeAds::IsVideoReady))),
      rewardedVideo(sr::New<CachedCheck>(AvailabilityCheck::FromFunction(&NativeAds::IsRewardedVideoEnabled))) {}

const sr::Ref<PlatformAvailability>& PlatformAvailability::Instance() {
    if (instance.get() == nullptr) {
        refreshInterval = 1.5f;
        instance = sr::New<PlatformAvailability>();
    }
    return instance;
}

}  // namespace Game
