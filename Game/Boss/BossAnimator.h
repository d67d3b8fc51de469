#pragma once
// The boss's animations and its shot schedule: the attacks add shot times
// on the animator's clock, and its shot coroutine plays the arm clips so
// that each shot clip ends exactly on its shot, speeding clips up when time
// is short and never slowing them down; a recovery that would need more
// than the catch-up speed is skipped for the follow-up clip.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class BossAimingAttack;
class BossAudio;
class BossMotion;
class BossVisuals;

// The boss's animation slots: the idle, the entrance's flourish, the shot,
// follow-up and recovery clips of the lane-0 arm, the lane-2 arm and both
// arms, the exit, the arrival, the drills' reactions and failures, the
// barrage's opening and the aim-in clips.
SR_ENUM_CLASS(BossAnimation, int32_t, "", Idle = 0, Flourish = 1, ShotLeft = 2, ShotRight = 3, ShotBoth = 4,
              FollowUpLeft = 5, FollowUpRight = 6, FollowUpBoth = 7, RecoverLeft = 8, RecoverRight = 9,
              RecoverBoth = 10, Exit = 11, ArrivalStart = 12, Arrival = 13, ReactionTap = 14, ReactionSwipe = 15,
              ReactionSpin = 16, FailureTap = 17, FailureSwipe = 18, FailureSpin = 19, BarrageOpening = 20,
              AimInLeft = 21, AimInRight = 22, AimInBoth = 23);

class BossAnimator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossAnimator, OrvanEngine::ScriptBehaviour);

public:
    using ClipArray = sr::Array<sr::Ref<OrvanEngine::AnimationClip>>;
    using TimeList = System::Collections::Generic::List<float>;
    static constexpr int32_t kSlots = 24;

    SR_NONSERIALIZED_FIELD(float, clock) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TimeList>, scheduledShots);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossVisuals>, visuals);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, aimingAttack);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_FIELD(float, maxCatchUpSpeed) = 1.5f;
    SR_FIELD(sr::Ref<OrvanEngine::Animation>, secondaryAnimation);
    SR_FIELD(sr::Ref<OrvanEngine::Animation>, tertiaryAnimation);
    SR_FIELD(sr::Ref<OrvanEngine::Animation>, bodyAnimation);
    SR_FIELD(sr::Ref<ClipArray>, bodyClips);
    SR_FIELD(sr::Ref<ClipArray>, secondaryClips);
    SR_FIELD(sr::Ref<ClipArray>, tertiaryClips);
    SR_NONSERIALIZED_FIELD(bool, HoldIdle) = false;
    SR_NONSERIALIZED_FIELD(int32_t, AimInClip) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, ShotClip) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, FollowUpClip) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, RecoveryClip) = 0;
    // Shots made so far (each with its effects).
    SR_NONSERIALIZED_FIELD(int32_t, shotsFired) = 0;

    BossAnimator()
        : scheduledShots(TimeList::New()),
          bodyClips(ClipArray::New(kSlots)),
          secondaryClips(ClipArray::New(kSlots)),
          tertiaryClips(ClipArray::New(kSlots)) {}

    void PlayAll(int32_t slot, float speed = 1.f);
    void PlayBody(int32_t slot, float speed = 1.f) { Play(bodyAnimation, bodyClips, slot, speed); }
    void PlaySecondary(int32_t slot, float speed = 1.f) { Play(secondaryAnimation, secondaryClips, slot, speed); }
    void PlayTertiary(int32_t slot, float speed = 1.f) { Play(tertiaryAnimation, tertiaryClips, slot, speed); }
    float GetClipLength(int32_t slot) const;
    bool IsBodyPlaying(int32_t slot) const { return IsPlaying(bodyAnimation, bodyClips, slot); }
    bool IsSecondaryPlaying(int32_t slot) const { return IsPlaying(secondaryAnimation, secondaryClips, slot); }
    bool IsTertiaryPlaying(int32_t slot) const { return IsPlaying(tertiaryAnimation, tertiaryClips, slot); }
    void ScheduleShot(float delay) { scheduledShots->Add(clock + delay); }
    // Drops the pending shots and starts the schedule again.
    void Restart();
    // The arm set of the current step: one arm by the boss's lane in a
    // one-arm step, both arms otherwise.
    void ChooseArmSet();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    void Awake();
    void OnEnable() { StartCoroutine(Shots()); }
    void OnDisable() { StopAllCoroutines(); }
    void Update();
    sr::Coro Shots();
    static bool OneArmStep();
    float FirstShot() const { return (*scheduledShots)[0]; }
    // The first shot happens now: it leaves the schedule with its effects.
    void Shoot();
    static void Play(const sr::Ref<OrvanEngine::Animation>& animation, const sr::Ref<ClipArray>& clips, int32_t slot,
                     float speed);
    static bool IsPlaying(const sr::Ref<OrvanEngine::Animation>& animation, const sr::Ref<ClipArray>& clips,
                          int32_t slot);
    static sr::Ref<OrvanEngine::AnimationClip> ClipAt(const sr::Ref<ClipArray>& clips, int32_t slot);
};

}  // namespace Game
