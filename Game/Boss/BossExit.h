#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The exit: the boss runs up ahead of the hero in the middle lane (its
// voice cues the exit on the way), plays its exit clip, hands the camera
// back to the run and lifts away along its curve.
class BossExit : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossExit, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, exitOffset) = OrvanEngine::Vector3(0, 10, 0);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, liftPath);
    SR_FIELD(float, exitDistanceAhead) = 10.f;
    SR_FIELD(float, exitHeight) = 1.3f;
    SR_FIELD(float, runUpTime) = 1.f;
    SR_FIELD(float, cueTime) = 1.f;
    SR_FIELD(bool, hoverDuringExit) = true;
    SR_FIELD(float, cameraBlendTime) = 2.f;
    // Whether the camera was blended back and the lift has ended.
    SR_NONSERIALIZED_FIELD(bool, blendedBack) = false;
    SR_NONSERIALIZED_FIELD(bool, lifted) = false;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Leave();
    // The exit voice once the boss's tracker has run to the distance.
    sr::Coro Cue(float at);
};

}  // namespace Game
