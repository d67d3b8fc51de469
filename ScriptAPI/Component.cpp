#include "ScriptAPI/Component.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

sr::Ref<GameObject> Component::get_gameObject() { return sr::Ref<GameObject>(InternalCalls::Component_GameObject(this)); }

sr::Ref<Transform> Component::get_transform() { return sr::Ref<Transform>(InternalCalls::Component_Transform(this)); }

}  // namespace OrvanEngine
