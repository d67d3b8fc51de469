#include "Game/Cameras/StandardScripts/CameraControlScripts.h"

#include "Game/Cameras/StandardScripts/ScriptBodies.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Time;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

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

void SmoothLookAt::Start() { ScriptBodies::FreezeRotation(*this); }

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
