#pragma once
// Game time as the product of five factors, each owned by one part of the
// game (the speed steps, pause and slow motion, the track, the tutorial,
// timed events), so that none overwrites another. The setters only store;
// the component in the scene applies the product when it wakes and every
// frame.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TimeScaleControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimeScaleControl, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kStep = 0.5f;
    static constexpr float kMaxSpeed = 3.f;

    static float GetFactor1() { return factor1; }
    static void SetFactor1(float factor) { factor1 = factor; }
    static void SetFactor2(float factor) { factor2 = factor; }
    static void SetFactor3(float factor) { factor3 = factor; }
    static void SetFactor4(float factor) { factor4 = factor; }
    // Reached by name from a speed control.
    SR_STATIC_METHOD(StepUp);
    SR_STATIC_METHOD(StepDown);
    static void StepUp();
    static void StepDown();
    static float get_Product() { return factor0 * factor1 * factor2 * factor3 * factor4; }
    static void Apply();

    SR_STATIC_FIELD(float, factor0) = 1.f;
    SR_STATIC_FIELD(float, factor1) = 1.f;
    SR_STATIC_FIELD(float, factor2) = 1.f;
    SR_STATIC_FIELD(float, factor3) = 1.f;
    SR_STATIC_FIELD(float, factor4) = 1.f;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake() { Apply(); }
    void Update() { Apply(); }
};

}  // namespace Game
