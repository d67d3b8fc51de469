#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// States: 0 open and waiting, 1 closing, 2 closed and waiting, 3 opening.
class BlinkScaler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BlinkScaler, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, timer) = 0;
    SR_NONSERIALIZED_FIELD(float, openness) = 0;
    SR_NONSERIALIZED_FIELD(float, speed) = 0;
    SR_FIELD(OrvanEngine::Vector3, baseScale);
    SR_FIELD(float, stepDuration) = 1.0f;
    SR_FIELD(float, openWaitMin) = 1.0f;
    SR_FIELD(float, openWaitMax) = 5.0f;
    SR_FIELD(float, closedWaitMin) = 1.0f;
    SR_FIELD(float, closedWaitMax) = 3.0f;
    SR_FIELD(float, firstWaitOffset) = 0;

    SR_METHOD(ApplyBaseScale);
    void ApplyBaseScale();
    SR_METHOD(RequestClose);
    void RequestClose();
    SR_METHOD(RequestOpen);
    void RequestOpen();
    static float EaseOutExpo(float start, float end, float t);

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();

private:
    void ApplyHeight(float e);
};

}  // namespace Game
