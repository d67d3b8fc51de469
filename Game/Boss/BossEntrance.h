#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The phase components the director switches; each runs only while enabled.
class BossEntrance : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossEntrance, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, startPosition);
    SR_FIELD(OrvanEngine::Vector3, endPosition);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, path);
    SR_FIELD(float, flourishTime) = 2.f;
    SR_FIELD(float, roarTime) = 4.f;
    SR_FIELD(bool, hoverDuringEntrance) = true;
    SR_NONSERIALIZED_FIELD(bool, finished) = false;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Fly();
};

}  // namespace Game
