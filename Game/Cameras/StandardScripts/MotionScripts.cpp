#include "Game/Cameras/StandardScripts/MotionScripts.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Matrix4x4;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

void TiltRollControl::Start() {
    const sr::Ref<OrvanEngine::Collider> collider = GetComponent<OrvanEngine::Collider>();
    circumference = 6.2831855f * (collider != nullptr ? collider->get_bounds().get_extents().x : 0.f);
    previousPosition = get_transform()->get_position();
}

void TiltRollControl::Push(Vector3 acceleration) {
    tiltDirection = TiltFor(acceleration);
    GetComponent<OrvanEngine::Rigidbody>()->AddForce(tiltDirection * forceScale * OrvanEngine::Time::get_deltaTime());
}

void TiltRollControl::Roll() {
    const Vector3 position = get_transform()->get_position();
    const Vector3 moved = position - previousPosition;
    // A body without a width cannot roll.
    if (circumference > 0)
        get_transform()->Rotate(Vector3(moved.z, 0, -moved.x) / circumference * 360.f, OrvanEngine::Space::World);
    previousPosition = position;
}

void TiltRollControl::Update() {
    Push(OrvanEngine::Input::get_acceleration());
    Roll();
}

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

float AxisRotationLimit::AngleOf(Vector3 euler) const {
    switch (limitAxis) {
        case LimitAxis::Y: return euler.y;
        case LimitAxis::Z: return euler.z;
        default: return euler.x;
    }
}

void AxisRotationLimit::Start() {
    ownTransform = get_transform();
    axisVector = limitAxis == LimitAxis::Y ? Vector3::get_up()
                 : limitAxis == LimitAxis::Z ? Vector3::get_forward()
                                             : Vector3::get_right();
    const Quaternion start = Quaternion::AngleAxis(AngleOf(ownTransform->get_localEulerAngles()), axisVector);
    lowerLimitRotation = start * Quaternion::AngleAxis(minimumAngle, axisVector);
    upperLimitRotation = start * Quaternion::AngleAxis(maximumAngle, axisVector);
    angleRange = maximumAngle - minimumAngle;
}

void AxisRotationLimit::Limit() {
    Vector3 euler = ownTransform->get_localEulerAngles();
    const Quaternion now = Quaternion::AngleAxis(AngleOf(euler), axisVector);
    const float a = Quaternion::Angle(now, lowerLimitRotation), b = Quaternion::Angle(now, upperLimitRotation);
    if (a <= angleRange && b <= angleRange) return;
    const float limit = AngleOf((a <= b ? lowerLimitRotation : upperLimitRotation).get_eulerAngles());
    if (limitAxis == LimitAxis::Y)
        euler.y = limit;
    else if (limitAxis == LimitAxis::Z)
        euler.z = limit;
    else
        euler.x = limit;
    ownTransform->set_localEulerAngles(euler);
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
