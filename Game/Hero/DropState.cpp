#include "Game/Hero/DropState.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Track/TrackGeometry.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

DropState::DropState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                     const sr::Ref<LaneChangeState>& carrier, const StateRef& after, float height)
    : Motion(motion), HeroObject(hero), Height(height) {
    if (after != nullptr) next = [after] { return after; };
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float speed = handling != nullptr && handling->DropSpeed > 0 ? handling->DropSpeed : 1.f;
    if (carrier != nullptr) Carrier = LaneChangeState::Continue(carrier, Height / speed);
}

TransformPose DropState::GetPose(CharacterMotionContext context) {
    TransformPose base;
    if (!MotionStates::RideCarrier(Carrier, context, base)) {
        context.Tracker->AdvanceBySpeed();
        base = context.Tracker->get_Pose();
    }
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float h = Height - (handling != nullptr ? handling->DropSpeed : 0.f) * Time::get_deltaTime();
    Height = Mathf::Max(h, 0.f);
    context.Motion->SetValue(Height);
    TransformPose pose = base;
    pose.position = base.position + PoseUp(base) * Height;
    if (h < 0) {
        context.Machine->Pop();
        if (context.FallWhenDone) {
            MotionStates::FallOffTrack(context, false);
        } else {
            context.Machine->Request(AfterLanding());
            MotionStates::SendToHero(HeroObject, Names::DropLandedMessage);
            CameraManager::TellHeroLanded();
        }
    }
    return pose;
}

StateRef DropState::AfterLanding() { return next ? next() : sr::New<RollState>(HeroObject, true); }

StateRef DropState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                   int32_t direction, const ObjectRef& hero, float duration) {
    if (!next) next = [=] { return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration); };
    return nullptr;
}

StateRef DropState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    next = [=]() -> StateRef { return sr::New<PadBoostState>(hero, handling); };
    return nullptr;
}

StateRef DropState::OnForcedRollStart() {
    next = []() -> StateRef { return sr::New<ForcedRollState>(); };
    return nullptr;
}

}  // namespace Game
