#pragma once
// Small general motion scripts: a transform follower, a follower smoothed on
// x and y only, and a camera whose near plane is tilted to pass through a
// given point (the tilt-rolled ball and the rotation limit have headers of
// their own). They see only the script API.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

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
