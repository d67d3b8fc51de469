#include "Game/Boss/BossAnimator.h"

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

void BossAnimator::Awake() {
    visuals = GetComponent<BossVisuals>();
    audio = GetComponent<BossAudio>();
    aimingAttack = GetComponent<BossAimingAttack>();
    motion = GetComponent<BossMotion>();
}

bool BossAnimator::OneArmStep() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    return sequencer != nullptr && sequencer->CurrentKind() == int32_t(StepKind::OneArmAiming);
}

void BossAnimator::Update() { clock += OrvanEngine::Time::get_deltaTime(); }

sr::Ref<OrvanEngine::AnimationClip> BossAnimator::ClipAt(const sr::Ref<ClipArray>& clips, int32_t slot) {
    if (clips == nullptr || slot < 0 || slot >= int32_t(clips->Length())) return nullptr;
    return (*clips)[slot];
}

void BossAnimator::Play(const sr::Ref<OrvanEngine::Animation>& animation, const sr::Ref<ClipArray>& clips,
                        int32_t slot, float speed) {
    const sr::Ref<OrvanEngine::AnimationClip> clip = ClipAt(clips, slot);
    if (clip == nullptr) return;
    animation->Play(clip->get_name());
    const sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(clip->get_name());
    if (state == nullptr) return;
    state->set_normalizedTime(0);
    state->set_speed(speed);
}

bool BossAnimator::IsPlaying(const sr::Ref<OrvanEngine::Animation>& animation, const sr::Ref<ClipArray>& clips,
                             int32_t slot) {
    const sr::Ref<OrvanEngine::AnimationClip> clip = ClipAt(clips, slot);
    return clip != nullptr && animation->IsPlaying(clip->get_name());
}

void BossAnimator::PlayAll(int32_t slot, float speed) {
    PlayBody(slot, speed);
    PlaySecondary(slot, speed);
    PlayTertiary(slot, speed);
}

float BossAnimator::GetClipLength(int32_t slot) const {
    const sr::Ref<OrvanEngine::AnimationClip> clip = ClipAt(bodyClips, slot);
    return clip != nullptr ? clip->get_length() : 0.f;
}

void BossAnimator::Restart() {
    scheduledShots->Clear();
    StopAllCoroutines();
    if (get_gameObject()->get_activeInHierarchy()) StartCoroutine(Shots());
}

void BossAnimator::ChooseArmSet() {
    struct ArmSet {
        int32_t side, aimIn, shot, followUp, recovery;
    };
    static constexpr ArmSet kLeft{0, 21, 2, 5, 8}, kRight{1, 22, 3, 6, 9}, kBoth{-1, 23, 4, 7, 10};
    ArmSet set = kBoth;
    if (OneArmStep()) {
        const int32_t lane = motion != nullptr ? motion->get_Lane() : -1;
        if (lane == 0 || (lane == 1 && OrvanEngine::Random::get_value() < 0.5f))
            set = kLeft;
        else if (lane == 1 || lane == 2)
            set = kRight;
        else
            return;  // any other lane keeps the set in force
        if (aimingAttack != nullptr) aimingAttack->Side = set.side;
    }
    AimInClip = set.aimIn;
    ShotClip = set.shot;
    FollowUpClip = set.followUp;
    RecoveryClip = set.recovery;
}

void BossAnimator::Shoot() {
    scheduledShots->RemoveAt(0);
    ++shotsFired;
    if (visuals != nullptr) {
        if (OneArmStep())
            visuals->PlayArmFlash();
        else
            visuals->PlayShotParticles();
    }
    if (audio != nullptr) audio->PlayShot();
}

sr::Coro BossAnimator::Shots() {
    for (;;) {
        while (scheduledShots->get_Count() == 0) {
            if (!HoldIdle && bodyAnimation != nullptr && !bodyAnimation->get_isPlaying()) PlayBody(0);
            co_yield nullptr;
        }
        ChooseArmSet();
        int32_t clip = ShotClip;
        float lead = GetClipLength(ShotClip);
        if (clock < FirstShot() - GetClipLength(AimInClip)) {
            clip = AimInClip;
            lead = GetClipLength(AimInClip);
        }
        PlayBody(0);
        while (clock < FirstShot() - lead) co_yield nullptr;
        PlayBody(clip, ShotTiming::LeadSpeed(lead, FirstShot() - clock));
        while (clock < FirstShot()) co_yield nullptr;
        Shoot();
        // The recovery, unless the next shot comes too soon for it: then the
        // follow-up clip leads into that shot, and so on.
        for (;;) {
            const float shotAndRecovery = GetClipLength(ShotClip) + GetClipLength(RecoveryClip);
            if (scheduledShots->get_Count() == 0 ||
                !ShotTiming::SkipsRecovery(shotAndRecovery, FirstShot() - clock, maxCatchUpSpeed)) {
                const float speed =
                    scheduledShots->get_Count() == 0 ? 1.f : shotAndRecovery / (FirstShot() - clock);
                PlayBody(RecoveryClip, speed);
                while (IsBodyPlaying(RecoveryClip)) co_yield nullptr;
                break;
            }
            const float followUp = GetClipLength(FollowUpClip);
            if (SceneSwitcher::get_CurrentZone() == 1) {
                PlayBody(RecoveryClip, 1.f);
                while (clock < FirstShot() - followUp) co_yield nullptr;
            }
            PlayBody(FollowUpClip, ShotTiming::LeadSpeed(followUp, FirstShot() - clock));
            while (IsBodyPlaying(FollowUpClip)) co_yield nullptr;
            Shoot();
        }
    }
}

}  // namespace Game
