#include "Game/Cameras/StandardScripts/CameraControlScripts.h"

#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Time;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace {
void FreezeRotation(OrvanEngine::ScriptBehaviour& behaviour) {
    if (const sr::Ref<OrvanEngine::Rigidbody> body = behaviour.get_rigidbody(); body != nullptr)
        body->set_freezeRotation(true);
}
}  // namespace

float MouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void MouseOrbit::Start() {
    const Vector3 angles = get_transform()->get_eulerAngles();
    x = angles.y;
    y = angles.x;
    FreezeRotation(*this);
}

void MouseOrbit::Orbit(float horizontal, float vertical) {
    if (target == nullptr) return;
    x += horizontal * yawSpeed * 0.02f;
    y -= vertical * pitchSpeed * 0.02f;
    y = ClampAngle(y, float(pitchMin), float(pitchMax));
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    const sr::Ref<Transform> transform = get_transform();
    transform->set_rotation(rotation);
    transform->set_position(rotation * Vector3(0, 0, -distance) + target->get_position());
}

void MouseOrbit::LateUpdate() {
    if (target == nullptr) return;
    Orbit(OrvanEngine::Input::GetAxis(sr::Str(StandardAxes::HorizontalOrbit)),
          OrvanEngine::Input::GetAxis(sr::Str(StandardAxes::VerticalOrbit)));
}

void SmoothFollow::LateUpdate() {
    if (target == nullptr) return;
    const float dt = Time::get_deltaTime();
    const float wantedYaw = target->get_eulerAngles().y;
    const float wantedHeight = target->get_position().y + height;
    const sr::Ref<Transform> transform = get_transform();
    const float yaw = Mathf::LerpAngle(transform->get_eulerAngles().y, wantedYaw, yawCatchUp * dt);
    const float currentHeight = Mathf::Lerp(transform->get_position().y, wantedHeight, heightCatchUp * dt);
    Vector3 position = target->get_position() - (Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, 1)) * distance;
    position.y = currentHeight;
    transform->set_position(position);
    transform->LookAt(target);
}

void SmoothLookAt::Start() { FreezeRotation(*this); }

void SmoothLookAt::LateUpdate() {
    if (target == nullptr) return;
    const sr::Ref<Transform> transform = get_transform();
    if (!smooth) {
        transform->LookAt(target);
        return;
    }
    const Quaternion wanted = Quaternion::LookRotation(target->get_position() - transform->get_position());
    transform->set_rotation(Quaternion::Slerp(transform->get_rotation(), wanted, Time::get_deltaTime() * damping));
}

}  // namespace Game
