#pragma once
#include <functional>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Tells time-consuming code whether the current frame has used most of its
// time: placed once in the game scene, it notes the real time at the end of
// every frame; in a run, a frame is exceeded once more than 0.75 of the
// longest frame allowed has passed since the previous frame ended.
class FrameBudget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FrameBudget, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kShare = 0.75f;

    // 0 until the first end of frame after the component started.
    SR_STATIC_FIELD(float, lastFrameEnd) = 0.f;
    static float get_LastFrameEnd() { return lastFrameEnd; }
    static void set_LastFrameEnd(float value) { lastFrameEnd = value; }
    static float ElapsedThisFrame();
    static bool IsExceeded() { return exceeded(); }
    // Playing, in a run (flow state 2) and the frame's share used up.
    static bool Measure();
    // The answer IsExceeded gives: Measure, unless a test puts its own.
    static inline std::function<bool()> exceeded = &FrameBudget::Measure;

    sr::Coro TrackFrameEnd();

protected:
    SR_METHOD(Start);
    void Start() { StartCoroutine(TrackFrameEnd()); }
};

}  // namespace Game
