#include "Game/Boss/BossExit.h"

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Vector3;
using BossEncounterQueries::HeroRunSpeed;
using BossEncounterQueries::LastKeyTime;

void BossExit::OnEnable() {
    lifted = blendedBack = false;
    StartCoroutine(Leave());
}

sr::Coro BossExit::Leave() {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>();
    const float speed = HeroRunSpeed();
    const Vector3 liftStart = Vector3::get_up() * exitHeight;
    BossMotionTarget ahead;
    ahead.position = liftStart;
    ahead.duration = 1.f;
    ahead.followLane = true;
    ahead.lane = 1;
    ahead.distanceAhead = exitDistanceAhead;
    motion->SetTarget(ahead, hoverDuringExit);
    StartCoroutine(Cue(motion->TrackDistance + speed * cueTime));
    // The exit drives the boss only while he keeps the lane target it gave
    // him: once the tutorial boss brings him before the hero (a target of
    // its own, in world space) the lift's offsets, relative to a lane,
    // would throw him off to the world's origin.
    const auto handedOver = [&] { return !motion->target.followLane; };
    const float runUpEnd = motion->TrackDistance + speed * runUpTime;
    while (motion->TrackDistance < runUpEnd) {
        if (handedOver()) co_return;
        co_yield nullptr;
    }
    if (animator != nullptr) {
        animator->PlayAll(int32_t(BossAnimation::Exit));
        for (float left = animator->GetClipLength(int32_t(BossAnimation::Exit)); left > 0;
             left -= OrvanEngine::Time::get_deltaTime())
            co_yield nullptr;
    }
    if (handedOver()) co_return;
    if (const sr::Ref<CameraManager> cameras = CameraManager::get_Instance(); cameras != nullptr)
        cameras->BlendBack(cameraBlendTime);
    blendedBack = true;
    const float last = LastKeyTime(liftPath);
    for (float t = 0; liftPath != nullptr && t <= last; t += OrvanEngine::Time::get_deltaTime()) {
        const float lift = Mathf::Clamp01(liftPath->Evaluate(t));
        motion->MoveTo(false, false, Vector3::Lerp(liftStart, exitOffset, lift));
        co_yield nullptr;
        if (handedOver()) co_return;
    }
    lifted = true;
}

sr::Coro BossExit::Cue(float at) {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    while (motion->TrackDistance < at) co_yield nullptr;
    if (const sr::Ref<BossAudio> audio = GetComponent<BossAudio>(); audio != nullptr) audio->PlayExitCue();
}

}  // namespace Game
