#pragma once

#include <cstdint>

#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

// What the joystick movers read of their sticks, and their turn of the
// camera pivot: a missing stick reads as at rest, never held and untapped.
namespace Game::MoverInput {

inline OrvanEngine::Vector2 StickOf(const sr::Ref<ScreenJoystick>& stick) {
    return stick != nullptr ? stick->value : OrvanEngine::Vector2(0, 0);
}
inline int32_t TapsOf(const sr::Ref<ScreenJoystick>& stick) { return stick != nullptr ? stick->taps : 0; }
inline bool HeldOf(const sr::Ref<ScreenJoystick>& stick) { return stick != nullptr && stick->IsHeld(); }

// Yaw about the world's up axis on one transform, pitch about the own x
// axis of another (either may be missing).
inline void Turn(const sr::Ref<OrvanEngine::Transform>& yawed, float yaw,
                 const sr::Ref<OrvanEngine::Transform>& pitched, float pitch) {
    using OrvanEngine::Space;
    using OrvanEngine::Vector3;
    if (yawed != nullptr) yawed->Rotate(Vector3::get_up(), yaw, Space::World);
    if (pitched != nullptr) pitched->Rotate(Vector3::get_right(), pitch, Space::Self);
}

}  // namespace Game::MoverInput
