#include "Game/Cameras/StandardScripts/TiltRollControl.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Vector3;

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

}  // namespace Game
