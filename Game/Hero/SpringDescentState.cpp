#include "Game/Hero/SpringDescentState.h"

#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

void SpringDescentState::Enter() {
    CaptureFlatForward();
    lastHeight = motion->get_Value();
    camera = OrvanEngine::Object::FindObjectOfType<SpringBossCamera>();
}

TransformPose SpringDescentState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const TransformPose base = BasePose(context);
    const TransformPose pose = Descend(context, base, h);
    lastBasePose = base;
    lastHeight = h;
    return pose;
}

TransformPose SpringDescentState::BasePose(const CharacterMotionContext& context) {
    if (blend != nullptr) {
        const TransformPose pose = blend->FollowHero(context);
        if (blend->get_IsFinished()) {
            const StateRef next = blend->get_Next() ? blend->get_Next()() : nullptr;
            blend = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(next.get()));
        }
        return pose;
    }
    if (context.Tracker != nullptr) return context.Tracker->get_Pose();
    return SpringFlight::Raised(context, -lastHeight);
}

TransformPose SpringDescentState::Descend(const CharacterMotionContext& context, TransformPose base, float h) {
    if (mode == kHold) return context.Pose;
    const sr::Ref<SplineTracker> tracker = context.Tracker;
    bool first = false;
    if (mode == kStart) {
        mode = kDescending;
        const float duration = motion->get_Remaining();
        const float left = tracker != nullptr && tracker->get_Spline() != nullptr
                               ? tracker->get_Spline()->get_Length() - tracker->get_Distance()
                               : 0.f;
        speedProfile = DescentSpeedProfile::Plan(left, duration, SpringFlight::RampNow());
        EventBus::Send<Events::MotionPlanStarted>(duration);
        first = true;
    }
    const float speed = speedProfile->Evaluate(motion->get_Remaining());
    motion->SetSpeedOverride(speed);
    motion->SetSpeedLimitOverride(3.4028235e38f);
    const float step = speed * Time::get_deltaTime();
    if (tracker != nullptr) {
        tracker->Advance(step);
        if (first) base = tracker->ComputePose();
    }
    TransformPose pose = context.Pose;
    pose.position = base.position + Vector3(0, 1, 0) * h + flatForward * step;
    if (motion->Advance(false)) {
        motion->ClearCurve();
        EventBus::Send<Events::MotionPlanFinished>();
        EventBus::Send<Events::HeroLanded>();
        context.Machine->Pop();
    }
    // The snap onto the spline must not show in the boss's shot.
    if (first && camera != nullptr) camera->ShiftBy(pose.position - context.Pose.position);
    return pose;
}

StateRef SpringDescentState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                            const sr::Ref<CharacterPathController>& path, int32_t direction,
                                            const ObjectRef& hero, float duration) {
    if (mode != kDescending) return nullptr;
    const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
    StateRef made;
    if (blend != nullptr) {
        made = blend->OnSteerGesture(tracker, path, direction, hero, duration);
    } else {
        const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        made = LaneChangeState::CreateFromPosition(tracker, path, direction, hero, duration, lastBasePose.position,
                                                   handling != nullptr ? handling->LaneChangeExponent : 3.f);
    }
    if (auto* lane = dynamic_cast<LaneChangeState*>(made.get()); lane != nullptr) {
        blend = sr::Ref<LaneChangeState>(lane);
        if (audio != nullptr) audio->PlaySteerSound();
    }
    return nullptr;
}

}  // namespace Game
