#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Objects/Object.h"

namespace Orvan {
class GameObject;
}

// The renderers an animation component follows for its "only while visible"
// culling: the first renderer of each game object at and below gameObject,
// depth first with children in their order. Each gets the event callback
// and its instance ID is appended to ids.
void TrackHierarchyRenderers(Orvan::GameObject& gameObject, Object::EventCallback callback, void* userData,
                             std::vector<int32_t>& ids);
// Takes the callback off every renderer of ids that still exists; ids ends empty.
void UntrackRenderers(std::vector<int32_t>& ids, Object::EventCallback callback, void* userData);
