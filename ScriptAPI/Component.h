#pragma once
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

class GameObject;
class Transform;

// An engine component: a part of one game object.
class Component : public Object {
    SR_CLASS_IN("OrvanEngine", Component, Object);

public:
    // Engine calls.
    sr::Ref<GameObject> get_gameObject();
    sr::Ref<Transform> get_transform();
};

}  // namespace OrvanEngine
