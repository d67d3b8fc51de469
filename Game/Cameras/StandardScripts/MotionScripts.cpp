#include "Game/Cameras/StandardScripts/MotionScripts.h"

#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

Matrix4x4 ObliqueNearPlane::ObliqueProjection(Matrix4x4 projection, Vector4 plane) {
    const Vector4 corner = projection.get_inverse() * Vector4(Mathf::Sign(plane.x), Mathf::Sign(plane.y), 1, 1);
    const Vector4 scaled = plane * (2.f / Vector4::Dot(plane, corner));
    projection.SetRow(2, scaled - projection.GetRow(3));
    return projection;
}

void ObliqueNearPlane::Clip() {
    const sr::Ref<OrvanEngine::Camera> camera = GetComponent<OrvanEngine::Camera>();
    const Matrix4x4 view = camera->get_worldToCameraMatrix();
    const Vector3 point = view.MultiplyPoint(clipPlaneTransform->get_position());
    const Vector3 normal = view.MultiplyVector(Vector3(0, -1, 0)).get_normalized();
    camera->set_projectionMatrix(
        ObliqueProjection(camera->get_projectionMatrix(), Vector4(normal.x, normal.y, normal.z, -Vector3::Dot(point, normal))));
}

void TransformFollower::Update() {
    ownTransform->set_position(followTarget->get_position());
    if (matchForward) ownTransform->set_forward(followTarget->get_forward());
}

void PlanarSmoothFollow::Update() {
    Vector3 at = ownTransform->get_position();
    const Vector3 target = followTarget->get_position();
    at.x = OrvanEngine::Mathf::SmoothDamp(at.x, target.x, followVelocity.x, smoothTime);
    ownTransform->set_position(at);
    at = ownTransform->get_position();
    at.y = OrvanEngine::Mathf::SmoothDamp(at.y, target.y, followVelocity.y, smoothTime);
    ownTransform->set_position(at);
}

}  // namespace Game
