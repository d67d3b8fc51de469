#pragma once
// Small general motion scripts: a transform follower, a limit on one local
// rotation axis, and a follower smoothed on x and y only. They see only
// the script API.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

SR_ENUM_CLASS(LimitAxis, int32_t, "", X = 0, Y = 1, Z = 2);

class TransformFollower : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TransformFollower, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, followTarget);
    SR_FIELD(bool, matchForward) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { ownTransform = get_transform(); }
    void Update();
};

// Keeps one local Euler angle within [minimum, maximum] of where it
// started: past either limit it snaps to the nearer one.
class AxisRotationLimit : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AxisRotationLimit, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(LimitAxis, limitAxis) = LimitAxis::X;
    SR_FIELD(float, minimumAngle) = 0;
    SR_FIELD(float, maximumAngle) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, axisVector);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, lowerLimitRotation);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, upperLimitRotation);
    SR_NONSERIALIZED_FIELD(float, angleRange) = 0;

    void Limit();

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update() { Limit(); }

private:
    float AngleOf(OrvanEngine::Vector3 euler) const;
};

class PlanarSmoothFollow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlanarSmoothFollow, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, followTarget);
    SR_FIELD(float, smoothTime) = 0.3f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, followVelocity);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { ownTransform = get_transform(); }
    void Update();
};

}  // namespace Game
