#include "Game/Hero/CharacterAirborneParticles.h"

#include "Game/Framework/EventBus.h"
#include "Game/Hero/EffectRegistry.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {

void CharacterAirborneParticles::Start() {
    Trail = GetComponent<CharacterParticles>()->Effect08;
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::SpringLaunched, Events::MotionPlanStarted, Events::MotionPlanFinished})
        EventBus::Listen(name, self);
}

void CharacterAirborneParticles::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterAirborneParticles::StartTrail() {
    EffectRegistry::Play(Trail, true);
    TargetAngle = LaunchAngle;
    AngleVelocity = 0;
}

void CharacterAirborneParticles::Update() {
    if (CurrentAngle == TargetAngle)
        AngleVelocity = 0;
    else
        CurrentAngle = Mathf::SmoothDamp(CurrentAngle, TargetAngle, AngleVelocity, SmoothTime);
    const sr::Ref<Transform> trail = Trail->get_transform();
    const Vector3 angles = trail->get_localEulerAngles();
    trail->set_localEulerAngles(Vector3(CurrentAngle, angles.y, angles.z));
}

}  // namespace Game
