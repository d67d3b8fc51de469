#pragma once
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Only passing through hazards breaks it, and no lock takes it.
class SpikedEnemy : public LaneSteppingEnemy {
    SR_CLASS(SpikedEnemy, LaneSteppingEnemy);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/SpikedEnemy")));

public:
    static constexpr float kTurnBackTime = 0.6f;

    SR_FIELD(sr::Ref<System::String>, turnAnimationA);
    SR_FIELD(sr::Ref<System::String>, turnAnimationB);
    SR_NONSERIALIZED_FIELD(bool, hasTurnedBack) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, cachedTransform);
    SR_NONSERIALIZED_FIELD(int32_t, facing) = 0;

    SpikedEnemy() : turnAnimationA(sr::Str("TurnLeft")), turnAnimationB(sr::Str("TurnRight")) {}

    bool get_IsTargetable() override { return false; }
    // Its queries answer from its own object and its cached transform: the
    // height of the first collider on its own object (none is a
    // null-reference error); the point half a unit above it along world up;
    // the switches reach the active colliders under it. Before it wakes the
    // centre and the switches fail with a null-reference error (the
    // switches having set collidersOff).
    float GetHeight() override;
    OrvanEngine::Vector3 GetCentre() override;
    void DisableColliders() override { SwitchColliders(false); }
    void EnableColliders() override { SwitchColliders(true); }
    void Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) override;
    void Restart() override;
    void PlaceStill();

protected:
    sr::Ref<HitResponse> MakeResponse() override { return sr::New<EnemyHitResponse>(true); }

private:
    SR_METHOD(Awake);
    void Awake() override;
    void SwitchColliders(bool on);
    sr::Coro StepRoutine();
    // Waits for a beat while awake; asleep, turns once towards the rotation.
    sr::Coro AwaitBeat(OrvanEngine::Quaternion back);
};

}  // namespace Game
