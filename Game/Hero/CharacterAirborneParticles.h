#pragma once
// The airborne trail of a spring flight, tilted up at the launch and
// levelled once the flight's plan starts.
#include <cstdint>

#include "Game/Hero/CharacterParticles.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterAirborneParticles : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAirborneParticles, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Hero/Airborne Particles")),
                 sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<CharacterParticles>()));

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Trail);
    SR_NONSERIALIZED_FIELD(float, CurrentAngle) = 0;
    SR_NONSERIALIZED_FIELD(float, TargetAngle) = 0;
    SR_NONSERIALIZED_FIELD(float, AngleVelocity) = 0;
    SR_FIELD(float, LaunchAngle) = 75.f;
    SR_FIELD(float, SmoothTime) = 0.5f;

    void StartTrail();
    void LevelTrail() { TargetAngle = 0; }
    void StopTrail() { Trail->Stop(); }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanStarted);
    SR_METHOD(OnMotionPlanFinished);
    void Start();
    void Update();
    void OnDestroy();
    void OnSpringLaunched(int32_t) { StartTrail(); }
    void OnMotionPlanStarted(float) { LevelTrail(); }
    void OnMotionPlanFinished() { StopTrail(); }
};

}  // namespace Game
