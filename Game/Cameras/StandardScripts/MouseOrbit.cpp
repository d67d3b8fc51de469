#include "Game/Cameras/StandardScripts/MouseOrbit.h"

#include "Game/Cameras/StandardScripts/CameraControlScripts.h"  // StandardAxes
#include "Game/Cameras/StandardScripts/ScriptBodies.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

float MouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void MouseOrbit::Start() {
    const Vector3 angles = get_transform()->get_eulerAngles();
    x = angles.y;
    y = angles.x;
    ScriptBodies::FreezeRotation(*this);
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

}  // namespace Game
