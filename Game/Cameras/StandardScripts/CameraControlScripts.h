#pragma once
// General camera scripts for scenes outside the run: an orbit under the
// pointer's axes, a follower that trails a target at a distance and
// height, and a smooth look-at. Each does nothing while its target is
// unset or gone. They see only the script API.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace StandardAxes {
inline constexpr std::string_view HorizontalOrbit = "HorizontalOrbitAxis";
inline constexpr std::string_view VerticalOrbit = "VerticalOrbitAxis";
}  // namespace StandardAxes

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

class SmoothFollow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SmoothFollow, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(float, distance) = 10.f;
    SR_FIELD(float, height) = 5.f;
    SR_FIELD(float, heightCatchUp) = 2.f;
    SR_FIELD(float, yawCatchUp) = 3.f;

protected:
    SR_METHOD(LateUpdate);
    void LateUpdate();
};

class SmoothLookAt : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SmoothLookAt, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(float, damping) = 6.f;
    SR_FIELD(bool, smooth) = true;

protected:
    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    void Start();
    void LateUpdate();
};

class EmptyScriptComponent : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EmptyScriptComponent, OrvanEngine::ScriptBehaviour);
};

}  // namespace Game
