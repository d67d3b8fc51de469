#include "Game/Hero/TumbleState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

TumbleState::TumbleState() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        Body = animation->GetComponent<Rigidbody>();
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        LaunchVelocity = tracking->get_Velocity() * 0.5f;
}

void TumbleState::ReleaseBody() {
    if (Body == nullptr) return;
    Body->set_isKinematic(false);
    Body->set_useGravity(true);
    Body->AddForce(LaunchVelocity, ForceMode::VelocityChange);
}

void TumbleState::FreezeBody() {
    if (Body == nullptr) return;
    Body->AddForce(-Body->get_velocity(), ForceMode::VelocityChange);
    Body->set_isKinematic(true);
    Body->set_useGravity(false);
}

void TumbleState::Enter() {
    OutOfWorld = false;
    Timer = FallTime;
    ReleaseBody();
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->PlayLoopAction();
    EventBus::Send<Events::TumbleStarted>();
    EventBus::Send<Events::PlayerRestored>();
    Physics::IgnoreLayerCollision(kHeroLayer, kFloorLayer, false);
}

void TumbleState::Exit() {
    FreezeBody();
    Physics::IgnoreLayerCollision(kHeroLayer, kFloorLayer, true);
}

int32_t TumbleState::PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) {
    FreezeBody();
    return 1;
}

TransformPose TumbleState::GetPose(CharacterMotionContext context) {
    Timer -= Time::get_deltaTime();
    if (!OutOfWorld && Body != nullptr && Body->get_transform()->get_position().y < kWorldFloor) {
        OutOfWorld = true;
        EventBus::Send<Events::FellOutOfWorld>();
        FreezeBody();
        Timer = RestartDelay;
    }
    if (Timer <= 0) {
        if (!OutOfWorld) FreezeBody();
        sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        MotionStateUtil::EndRun(tracking != nullptr && tracking->FindContinuationPiece() != nullptr, context.Machine);
    }
    return context.Tracker != nullptr ? context.Tracker->get_Pose() : context.Pose;
}

}  // namespace Game
