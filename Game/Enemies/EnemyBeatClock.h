#pragma once
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The beat: a warning leadTime before each beat, a beat every period.
class EnemyBeatClock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyBeatClock, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, period) = 2.f;
    SR_FIELD(float, leadTime) = 0.5f;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(bool, beat) = false;
    SR_NONSERIALIZED_FIELD(bool, warning) = false;
    SR_STATIC_FIELD(sr::Ref<EnemyBeatClock>, Instance);

    static sr::Ref<EnemyBeatClock> get_Instance() { return Instance; }
    // False without a clock.
    static bool BeatNow() { return Instance != nullptr && Instance->beat; }
    static bool WarningNow() { return Instance != nullptr && Instance->warning; }
    bool get_Beat() const { return beat; }
    bool get_Warning() const { return warning; }
    void Tick(float dt);
    void Clear() {
        elapsed = 0;
        beat = warning = false;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    void OnRunStarted() { Clear(); }
};

}  // namespace Game
