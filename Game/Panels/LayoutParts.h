#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

// What the layout rows share: placing a child along the row.
namespace Game::LayoutParts {

inline void SetLocalX(const sr::Ref<OrvanEngine::Transform>& transform, float x) {
    OrvanEngine::Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}

}  // namespace Game::LayoutParts
