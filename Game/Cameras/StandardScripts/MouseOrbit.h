#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class MouseOrbit : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MouseOrbit, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(float, distance) = 10.f;
    SR_FIELD(float, yawSpeed) = 250.f;
    SR_FIELD(float, pitchSpeed) = 120.f;
    SR_FIELD(int32_t, pitchMin) = -20;
    SR_FIELD(int32_t, pitchMax) = 80;
    SR_FIELD(float, x) = 0;
    SR_FIELD(float, y) = 0;

    // One turn added or taken below -360 or above 360, then clamped.
    static float ClampAngle(float angle, float min, float max);
    // One step with these axis values.
    void Orbit(float horizontal, float vertical);

protected:
    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    void Start();
    void LateUpdate();
};

}  // namespace Game
