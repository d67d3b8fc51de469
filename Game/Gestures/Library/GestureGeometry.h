#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

// What the gestures measure between screen points, and the object a gesture
// moves, scales or turns.
namespace Game::GestureGeometry {

// A squared distance below which two points count as the same.
inline constexpr float kNear = 9.99999944e-11f;

inline float Distance(OrvanEngine::Vector2 a, OrvanEngine::Vector2 b) { return (a - b).get_magnitude(); }

// The transform of the collider's object, which the gesture moves.
inline sr::Ref<OrvanEngine::Transform> TransformOf(const sr::Ref<OrvanEngine::Collider>& collider) {
    return collider->get_gameObject()->get_transform();
}

}  // namespace Game::GestureGeometry
