#pragma once
// Small general motion scripts: a ball rolled by the device's tilt, a
// transform follower, a limit on one local rotation axis, a follower
// smoothed on x and y only, and a camera whose near plane is tilted to pass
// through a given point. They see only the script API.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

SR_ENUM_CLASS(LimitAxis, int32_t, "", X = 0, Y = 1, Z = 2);

// Pushes its body along the device's tilt and turns it as a ball of its
// collider's width would roll over the ground it covered.
class TiltRollControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TiltRollControl, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<OrvanEngine::Rigidbody>()));

public:
    SR_FIELD(OrvanEngine::Vector3, tiltDirection);
    SR_FIELD(float, forceScale) = 0;
    SR_NONSERIALIZED_FIELD(float, circumference) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, previousPosition);

    // The force's direction for a device acceleration: across the screen's
    // y and x, never up.
    static OrvanEngine::Vector3 TiltFor(OrvanEngine::Vector3 acceleration) {
        return OrvanEngine::Vector3(-acceleration.y, 0, acceleration.x);
    }
    void Push(OrvanEngine::Vector3 acceleration);
    void Roll();

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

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

// Tilts its camera's near plane to pass through a point, facing world down.
class ObliqueNearPlane : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ObliqueNearPlane, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, clipPlaneTransform);

    // The projection with its near plane replaced by a camera-space plane
    // (a, b, c, d): a x + b y + c z + d = 0; the far plane follows it.
    static OrvanEngine::Matrix4x4 ObliqueProjection(OrvanEngine::Matrix4x4 projection, OrvanEngine::Vector4 plane);
    void Clip();

protected:
    SR_METHOD(Update);
    void Update() { Clip(); }
};

}  // namespace Game
