#pragma once
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

SR_ENUM_CLASS(LimitAxis, int32_t, "", X = 0, Y = 1, Z = 2);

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

}  // namespace Game
