#include "Game/Hero/CrashState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackGeometry.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {

CrashState::CrashState(const sr::Ref<SplineTracker>& on, int32_t crashMode) : tracker(on), mode(crashMode) {
    if (mode == 0 && tracker != nullptr && tracker->get_Spline() != nullptr &&
        tracker->get_Spline()->GetBendRate(tracker->get_Distance(), 2.f) <= kStraightBend)
        mode = 1;
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    slideSpeed = mode == 0 ? kBaseSlide
                           : kBaseSlide + (tracker != nullptr ? tracker->get_Speed() : 0.f) *
                                              (handling != nullptr ? handling->CrashSlideFactor : 0.f);
}

void CrashState::Enter() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animationLength = animation->PlayTrick(mode);
    if (tracker != nullptr) tracker->Reset(mode == 2 ? 0 : 1, slideSpeed, tracker->get_Distance());
    EventBus::Send<Events::PlayerRestored>();
    EventBus::Send<Events::CrashStarted>();
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayCrashSound();
}

void CrashState::Exit() {
    // Revived (or rewound): the run cycles again, not the rest.
    if (!resting) return;
    resting = false;
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->RewindRun();
}

TransformPose CrashState::GetPose(CharacterMotionContext context) {
    const float dt = Time::get_deltaTime();
    elapsed += dt;
    if (!resting && elapsed >= animationLength) {
        resting = true;
        if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
            animation != nullptr)
            animation->PlayRest();
    }
    // The slide slows from its full speed to a stop over the animation.
    context.Motion->SetSpeedOverride(
        animationLength > 0 ? slideSpeed * Mathf::Clamp01(1.f - elapsed / animationLength) : 0.f);
    const TransformPose trackerPose = tracker->get_Pose();
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float recovery = handling != nullptr ? handling->CrashRecoveryDelay : 0.f;
    if (elapsed >= animationLength + recovery &&
        Vector3::Distance(context.Pose.position, trackerPose.position) < 1.f)
        MotionStateUtil::EndRun(true, context.Machine);
    const float step = tracker->AdvanceBySpeed();
    const float maxMove = Mathf::Max(dt * 5.f, step);
    TransformPose pose;
    pose.position = Vector3::MoveTowards(context.Pose.position, trackerPose.position, maxMove * 1.1f);
    pose.rotation = mode == 2 ? trackerPose.rotation
                              : Quaternion::LookRotation(-PoseForward(trackerPose), PoseUp(trackerPose));
    return pose;
}

}  // namespace Game
