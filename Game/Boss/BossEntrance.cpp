#include "Game/Boss/BossEntrance.h"

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;
using BossEncounterQueries::LastKeyTime;

void BossEntrance::OnEnable() {
    finished = false;
    StartCoroutine(Fly());
}

sr::Coro BossEntrance::Fly() {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    if (motion == nullptr) co_return;
    BossMotionTarget start;
    start.position = startPosition;
    start.followLane = true;
    start.lane = 0;
    motion->SetTarget(start, hoverDuringEntrance, true);
    co_yield nullptr;
    motion->FaceDirection(true, endPosition - startPosition);
    const float last = LastKeyTime(path);
    const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>();
    const sr::Ref<BossAudio> audio = GetComponent<BossAudio>();
    bool flourished = false, roared = false;
    for (float t = 0; t <= last; t += OrvanEngine::Time::get_deltaTime()) {
        if (t > flourishTime && !flourished && animator != nullptr) animator->PlayAll(int32_t(BossAnimation::Flourish));
        flourished = flourished || t > flourishTime;
        if (t > roarTime && !roared && audio != nullptr) audio->PlayEntrance();
        roared = roared || t > roarTime;
        const float along = path != nullptr ? path->Evaluate(t) : 1.f;
        motion->MoveTo(hoverDuringEntrance, false, Vector3::Lerp(startPosition, endPosition, along));
        co_yield nullptr;
    }
    finished = true;
}

}  // namespace Game
