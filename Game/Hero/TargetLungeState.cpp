#include "Game/Hero/TargetLungeState.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterDebugDrawer.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/TargetReboundState.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

namespace {

void MarkLunge(bool start) {
    if (const sr::Ref<CharacterDebugDrawer> drawer = CharacterDebugDrawer::get_Instance(); drawer != nullptr) {
        if (start) drawer->RequestStart();
        else drawer->RequestStop();
    }
}

// The strike on the target, then the contact told to the bus.
void Strike(const sr::Ref<Component>& target, const sr::Ref<CharacterSplineTracker>& tracking, bool cleared) {
    target->SendMessage(sr::Str(CharacterSplineTracker::ContactMessage),
                        CharacterSplineTracker::StrikeArguments(tracking, cleared), SendMessageOptions::RequireReceiver);
    CharacterSplineTracker::SendEnemyContact(target, 1);
}

}  // namespace

TargetLungeState::TargetLungeState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                   const sr::Ref<Component>& target)
    : Motion(motion), HeroObject(hero), Target(target) {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    StartPosition = model != nullptr ? model->get_position() : hero != nullptr ? hero->get_transform()->get_position()
                                                                               : Vector3();
    TargetPosition = target != nullptr ? target->get_transform()->get_position() : StartPosition;
}

bool TargetLungeState::CanBeStruck(const sr::Ref<Component>& target) {
    auto* enemy = dynamic_cast<Enemy*>(target.get());
    return enemy == nullptr || enemy->get_IsTargetable();
}

void TargetLungeState::Enter() {
    Elapsed = 0;
    Distance = Vector3::Distance(TargetPosition, StartPosition);
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    Speed = handling != nullptr ? handling->TargetLungeSpeed : 1.f;
    Duration = Speed > 0 ? Distance / Speed : 0.f;
    MarkLunge(true);
    if (const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        tracking->DisableCollisions();
    EventBus::Send<Events::TargetLungeStarted>();
    MotionStates::SendToHero(HeroObject, LungeMessage, sr::Box(Vector2(0, 0)));
}

TransformPose TargetLungeState::GetPose(CharacterMotionContext context) {
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float dt = Time::get_deltaTime();
    Vector3 displacement;
    bool arrived;
    if (handling != nullptr && handling->TargetLungeAccelerates) {
        const Vector3 direction = (TargetPosition - StartPosition).get_normalized();
        Speed += handling->TargetLungeAcceleration * dt;
        const float step = Speed * dt;
        const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
        const Vector3 at = model != nullptr ? model->get_position() : context.Pose.position;
        const float left = Distance - Vector3::Distance(at, StartPosition);
        displacement = direction * Mathf::Min(step, left);
        arrived = step >= left;
    } else {
        displacement = (TargetPosition - StartPosition) * (Duration > 0 ? dt / Duration : 1.f);
        Elapsed += dt;
        arrived = Elapsed > Duration;
    }
    LastStep = displacement;
    TransformPose pose = context.Pose;
    pose.position = pose.position + displacement;
    if (arrived) Arrive(context);
    return pose;
}

void TargetLungeState::Arrive(const CharacterMotionContext& context) {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    bool rebound = true;
    if (Target != nullptr && !CanBeStruck(Target)) {
        if (MotionStates::EffectActive()) {
            if (tracking != nullptr) tracking->ResetRun(false, false);
            if (Target != nullptr) Strike(Target, tracking, true);
        } else {
            Target->SendMessage(sr::Str(TargetStruckMessage), sr::Ref<System::Object>(tracking),
                                SendMessageOptions::RequireReceiver);
            const StateRef top = context.Machine->Peek();
            if (top != nullptr)
                context.Machine->ForceRequest(top->OnFatalHit(PlayerCharacter::get_Handling(),
                                                              tracking != nullptr ? tracking->get_Tracker() : nullptr,
                                                              0, nullptr));
            rebound = false;
        }
    } else if (Target != nullptr) {
        Strike(Target, tracking, false);
    }
    if (rebound) context.Machine->Request(sr::New<TargetReboundState>(Motion, HeroObject, Target));
    MarkLunge(false);
    if (tracking != nullptr) tracking->EnableCollisions();
}

}  // namespace Game
