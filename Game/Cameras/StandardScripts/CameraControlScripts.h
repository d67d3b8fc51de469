#pragma once
// General camera scripts for scenes outside the run: a follower that trails
// a target at a distance and height, and a smooth look-at (the orbit under
// the pointer's axes is in MouseOrbit.h). Each does nothing while its target is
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
