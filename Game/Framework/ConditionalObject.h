#pragma once
// A target object that exists only under conditions: this platform, a set
// of devices, the device's capabilities, the language region, video
// recording, a feature the restrictions do not block. Outside runs the
// target is shown exactly while they all hold (frozen while a run is in
// progress); with removeWhenUnmet, conditions failing at start remove the
// target for good.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class ConditionalObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConditionalObject, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kThisPlatform = 4;
    static constexpr int32_t kRecordingAvailable = 1, kRecordingSwitchedOn = 2;

    SR_FIELD(int32_t, capabilityMask) = 0;
    SR_FIELD(int32_t, platformMask) = -1;
    SR_FIELD(int32_t, deviceMask) = -1;
    SR_FIELD(bool, removeWhenUnmet) = false;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    // 0 any region, 1 only in the special language region, 2 only outside it.
    SR_FIELD(int32_t, regionRule) = 0;
    SR_FIELD(int32_t, recordingFlags) = 0;
    SR_FIELD(int32_t, featureId) = 0;
    SR_FIELD(bool, excludeBadgeKind) = false;
    SR_FIELD(int32_t, badgeKind) = 5;

    static bool IsDeviceInMask(int32_t mask);
    static bool IsPlatformInMask(int32_t mask) { return (mask & kThisPlatform) != 0; }
    static bool CheckRegion(int32_t rule);
    static bool CheckRecording(int32_t flags);
    static bool IsFeatureAllowed(int32_t id);
    bool AreConditionsMet() const;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

}  // namespace Game
