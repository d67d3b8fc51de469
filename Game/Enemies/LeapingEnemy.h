#pragma once
// The enemy that waits below the track and leaps across it in an arc when
// the hero comes near, then again each time a leap ends. In the middle of
// a leap it stands on the track and can be targeted; at either end it is
// down at the water level. While a leap is under way it counts as airborne
// on the track.
#include <cstdint>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"

namespace Game {

class Track;

class LeapingEnemy : public Enemy {
    SR_CLASS(LeapingEnemy, Enemy);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/LeapingEnemy")));

public:
    // The water level lies this far below the anchor.
    static constexpr float kWaterDepth = 9.f + 20.f;
    // The airborne count drops once the hero is this far past.
    static constexpr float kPassedDistance = 10.f;

    SR_FIELD(float, triggerDistance) = 30.f;
    SR_FIELD(float, leapDuration) = 2.f;
    SR_FIELD(float, maxTilt) = 135.f;
    SR_FIELD(float, leapRadius) = 5.f;
    SR_FIELD(float, upScale) = 0.6f;
    SR_FIELD(float, targetWindow) = 0.5f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, heightCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, blendCurve);
    SR_FIELD(float, resetScale) = 2.f;
    SR_FIELD(sr::Ref<System::String>, idleAnimation);
    SR_FIELD(sr::Ref<System::String>, leapAnimation);
    SR_NONSERIALIZED_FIELD(int32_t, mode) = 2;
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, track);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, splashObject);
    SR_NONSERIALIZED_FIELD(bool, isLeaping) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, leapTracker);
    SR_NONSERIALIZED_FIELD(bool, isCountedAirborne) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, animation);
    SR_NONSERIALIZED_FIELD(bool, isInitialised) = false;
    SR_NONSERIALIZED_FIELD(bool, clearsTapMode) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerator>, trackGenerator);
    SR_NONSERIALIZED_FIELD(bool, stopAfterLeap) = false;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, notifierHandler);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, waterLevelAnchor);
    // Placed beside the track by a template's side slot or side run, and
    // whether it is the last of its side run; both cleared at each spawn.
    SR_NONSERIALIZED_FIELD(bool, sideRun) = false;
    SR_NONSERIALIZED_FIELD(bool, lastOfRun) = false;

    bool get_IsSpecialTarget() override { return true; }
    bool get_IgnoresSweep() override { return true; }
    bool get_HasSpline() override { return true; }
    int32_t get_Lane() override;
    void set_ClearsTapMode(bool value) { clearsTapMode = value; }
    void set_IsLastOfRun(bool value) { lastOfRun = value; }

    void Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) override;
    void Despawn() override;
    void TakenBack() override;
    void FindSplashObject();
    void ShowSplash() { SetSplash(true); }
    void HideSplash() { SetSplash(false); }
    // The pose of one frame of the leap at `elapsed` seconds.
    void PlaceInLeap();

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(StopEnemy);
    void Start();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    void Update();
    void OnPoolSpawned();
    void StopEnemy();
    void OnHeroNotified(TrackingSample sample);
    void SetSplash(bool shown);
    void ReleaseAirborne();
    bool MayLeap();
    sr::Coro LeapRoutine();
};

}  // namespace Game
