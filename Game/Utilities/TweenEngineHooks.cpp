#include "Game/Utilities/TweenEngineHooks.h"

#include "Game/Utilities/TweenArgs.h"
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
    fields.running = true;
}

sr::Coro TweenEngineHooks::Start() {
    if (GetStartFields().delay > 0.0f) co_yield StartCoroutine(sr::Str(DelayWaitName));
    StartStep();
}

sr::Coro TweenEngineHooks::DelayWait() {
    {
        StartFields fields = GetStartFields();
        fields.delayStartTime = OrvanEngine::Time::get_time();
        co_yield sr::New<OrvanEngine::WaitForSeconds>(fields.delay);
    }
    StartFields fields = GetStartFields();
    if (fields.pausedInDelay) {
        fields.pausedInDelay = false;
        StartStep();
    }
}

sr::Coro TweenEngineHooks::RestartWait() {
    {
        StartFields fields = GetStartFields();
        if (fields.delay > 0.0f) {
            fields.delayStartTime = OrvanEngine::Time::get_time();
            co_yield sr::New<OrvanEngine::WaitForSeconds>(fields.delay);
        }
    }
    GetStartFields().restarting = true;
    StartStep();
}

}  // namespace Game
