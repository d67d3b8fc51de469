#include "Game/Tween/TweenEngineHooks.h"

#include "Game/Tween/TweenArgs.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

void TweenEngineHooks::StartStep() {
    SendCallback(sr::Str(TweenArg::StartCallback));
    StartFields fields = GetStartFields();
    if (!fields.restarting) {
        ResolveConflicts();
        GenerateTargets();
    }
    if (fields.kindName == TweenKindName::PlayClip) fields.audioSource->PlayOneShot(fields.audioSource->get_clip());
    // The first advance counts from here, not from the wake: a delay (or a
    // pause) before it is no part of the run.
    fields.lastRealTime = OrvanEngine::Time::get_realtimeSinceStartup();
    fields.running = true;
}

float TweenEngineHooks::DelayClock(bool realTime) {
    return realTime ? OrvanEngine::Time::get_realtimeSinceStartup() : OrvanEngine::Time::get_time();
}

sr::Coro TweenEngineHooks::WaitForDelay() {
    StartFields fields = GetStartFields();
    const bool realTime = fields.useRealTime;
    const float began = DelayClock(realTime);
    const float delay = fields.delay;
    fields.delayStartTime = began;
    if (!realTime) {
        co_yield sr::New<OrvanEngine::WaitForSeconds>(delay);
        co_return;
    }
    while (DelayClock(true) - began < delay) co_yield nullptr;
}

sr::Coro TweenEngineHooks::Start() {
    if (GetStartFields().delay > 0.0f) co_yield StartCoroutine(sr::Str(DelayWaitName));
    StartStep();
}

sr::Coro TweenEngineHooks::DelayWait() {
    co_yield StartCoroutine(WaitForDelay());
    StartFields fields = GetStartFields();
    if (fields.pausedInDelay) {
        fields.pausedInDelay = false;
        StartStep();
    }
}

sr::Coro TweenEngineHooks::RestartWait() {
    if (GetStartFields().delay > 0.0f) co_yield StartCoroutine(WaitForDelay());
    GetStartFields().restarting = true;
    StartStep();
}

}  // namespace Game
